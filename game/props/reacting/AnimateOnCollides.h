#pragma once
// A decoration that animates when the bottle bumps it: one trigger as the contact begins, one as
// it ends, and one when the component is switched off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class AnimateOnCollides : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string animTrigOnCollide = "onCollide";
    std::string animTrigOnLeave = "onLeave";
    std::string animTrigOnDisable = "onDisable";

    /// Contact callbacks: only colliders tagged "Player" count.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDisable() override;
};

}  // namespace game
