#pragma once
// Sends the dad figure on his walk ("walkAndBack") the first time the bottle passes through the
// trigger; later passes do nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class HomerMover : public engine::Component {
public:
    /// Empty: the animator of its own object.
    engine::Ref<engine::Animator> m_animator;
    /// Set by the first pass.
    bool move = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
