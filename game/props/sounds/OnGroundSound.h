#pragma once
// A loose object that sounds once when it first hits the floor (layer "Ground"), until it is
// switched off. An object without a body of its own stays silent until then.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

class OnGroundSound : public engine::Component {
public:
    std::string soundName;
    bool collided = false;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace game
