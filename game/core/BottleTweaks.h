#pragma once
// The bottle tuning panel (a development aid): five sliders for the first kick, the flight
// gravity and the flip's timing, wired to the live bottle.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subject.h"

#include <vector>

namespace engine {
class Rigidbody;
}
namespace engine::ui {
class Text;
}

namespace game {

class PlayerBottleManager;
class TweakableFloat;

class BottleTweaks : public engine::Component {
public:
    engine::Ref<TweakableFloat> gravity;
    engine::Ref<TweakableFloat> horizontalSpeed;
    engine::Ref<TweakableFloat> verticalSpeed;
    engine::Ref<TweakableFloat> speedFlip;
    engine::Ref<TweakableFloat> overshootKoeff;
    engine::Ref<PlayerBottleManager> _playerBottle;
    engine::Ref<engine::GameObject> rootView;

    void Awake() override;
    void Start() override;
    /// Shows the panel and puts the sliders' values onto the bottle (and its flip timing back
    /// onto the sliders).
    void Show();
    void Hide();

private:
    PlayerBottleManager* Bottle() const;
    void SetFirstKick();
    std::vector<engine::Subscription> _subscriptions;
};

/// Shows the bottle's angular speed about z, flip angle and vertical speed each frame.
class RigidBodyInfoUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::Rigidbody> body;
    void Update() override;
};

}  // namespace game
