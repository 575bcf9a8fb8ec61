#pragma once
// A toaster that fires once in its life: the bottle's arrival in its trigger pops both toasts
// (an impulse up and a small spin) and, one frame later, moves them from the layer that misses
// the bottle ("IgnoreCollision") to "Default", where they meet the toaster's throw trigger
// (ToastForce) and anything else. Switched off, the toasts go back to kinematic on the
// missing layer.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
}

namespace game {

class Toaster : public engine::Component {
public:
    static constexpr glm::vec3 TOAST_IMPULSE{0.0f, 5.0f, 0.0f};
    static constexpr glm::vec3 TOAST_SPIN{-0.01f, 0.0f, 0.0f};

    engine::Ref<engine::Rigidbody> firstToast;
    engine::Ref<engine::Rigidbody> secondToast;
    bool fired = false;

    /// Makes sure the waiting toasts' layer misses the bottle's.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Routine Frying();
};

}  // namespace game
