#pragma once
// A trigger volume where the player should tap: the bottle entering it stops time and shows the
// tap hint over the bottle until the next tap.

#include "engine/core/Component.h"

namespace game {

class TutorialTrigger : public engine::Component {
public:
    /// Show the hint at the trigger itself every frame (for placing triggers).
    bool debug = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
