#pragma once
// The toaster's throw: when a flying toast (tagged "Toaster") enters this trigger, the bottle gets
// a fresh jump (its kicks are reset, then it is kicked), even when it had used all of its kicks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PlayerBottleManager;

class ToastForce : public engine::Component {
public:
    /// The bottle thrown; the scene's bottle (PlayerBottleManager::Instance()) when unset, as a
    /// room template cannot name the bottle.
    engine::Ref<PlayerBottleManager> _playerBottle;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
