#pragma once
// A loose toy block: it clacks on every bottle hit until it first reaches the floor, clacks once
// there, and is quiet afterwards until switched off. A block that was kinematic on its first
// frame never sounds.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

class CubesSound : public engine::Component {
public:
    std::string soundName;
    bool collided = false;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    engine::Ref<engine::Rigidbody> _body;
    bool _hasBody = false;  // a loose body on the first frame; never looked at again
};

}  // namespace game
