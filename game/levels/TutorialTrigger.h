#pragma once
// A trigger volume where the player should tap: the bottle entering it stops time and shows the
// tap hint over the bottle until the next tap. The trigger only asks for the hint (ShowHint); the
// tutorial overlay, a screen above the levels, answers while it exists.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace game {

class TutorialTrigger : public engine::Component {
public:
    /// Show the hint at the trigger itself every frame (for placing triggers).
    bool debug = false;

    /// Raised with the world position the hint should point at: when the bottle enters, while it
    /// stays inside after the hint was paused, and every frame with debug.
    static inline engine::Event<glm::vec3> ShowHint;
    /// Set while the hint is paused (UITutorial::Pause); the bottle still inside a trigger then
    /// shows it again and clears the flag.
    static inline bool hintPaused = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
