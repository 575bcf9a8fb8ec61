#pragma once
// A cup that slides, then falls: the bottle's first hit slides it along its local X at `speed`
// until it passes finishpos.x, where it is handed to the physics (put to sleep, no longer
// kinematic) and tumbles down. It slides once in its life.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class CupMover : public engine::Component {
public:
    engine::Ref<engine::GameObject> cupTransform;  ///< the own object, taken on the first frame
    engine::RoutineHandle slide;                   ///< the slide, once started
    engine::Ref<engine::Rigidbody> rb;             ///< the own body
    glm::vec3 startPos{0.0f};                      ///< local position on the first frame
    glm::vec3 finishpos{0.0f};                     ///< the local X where the slide ends
    float speed = 80.0f;                           ///< local units per second

    /// Whether the slide has been started (it is never started again).
    bool HasSlid() const { return _slid; }

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Slide();
    bool _slid = false;
};

}  // namespace game
