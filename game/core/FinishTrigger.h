#pragma once
// A trigger volume that wins the level when the bottle's collider (tag "Player") enters it.

#include "engine/core/Component.h"

namespace game {

class FinishTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
