#pragma once
// A decoration that animates when anything passes through its trigger: one trigger as a
// collider enters, one as it leaves, and one when the component is switched off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class AnimateOnTriggers : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string animTrigOnCollide = "onCollide";
    std::string animTrigOnLeave = "onLeave";
    std::string animTrigOnDisable = "onDisable";

    /// Trigger callbacks, for any collider.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
};

}  // namespace game
