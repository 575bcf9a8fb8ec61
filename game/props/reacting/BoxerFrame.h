#pragma once
// A boxer figure that flinches ("Hit") at every contact with anything.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class BoxerFrame : public engine::Component {
public:
    /// Takes the animator of its own object.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
