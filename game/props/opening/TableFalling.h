#pragma once
// A table whose leg gives way: the bottle's first hit hands the table to the physics (it was
// kinematic) and swings the leg out by -63 degrees about Z over 0.7 s. It falls once in its life.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class TableFalling : public engine::Component {
public:
    engine::Ref<engine::GameObject> legTransform;
    engine::RoutineHandle busy;
    engine::Ref<engine::Rigidbody> rb;  ///< the table's own body, taken on the first frame

    bool HasFallen() const { return _fallen; }

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Drop();
    bool _fallen = false;
};

}  // namespace game
