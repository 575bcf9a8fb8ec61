#pragma once
// A hanging boxing bag: held by a kinematic body until the bottle first hits it, then it drops
// with a thud of sand.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BoxerDrop : public engine::Component {
public:
    /// Set at the first hit (the sand sound plays once).
    bool collided = false;

    /// Takes the own body and makes it kinematic.
    void Start() override;
    /// A collider tagged "Player": the bag drops; the first time, cue SandDrop.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace game
