#pragma once
// A sink with a light: while the bottle touches it the light is on (the touch goes through the
// self-jump gate; the light goes off when any touch ends).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BathroomSink : public engine::Component {
public:
    engine::Ref<engine::GameObject> lightSprite;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Light(bool on);
    bool _played = false;
};

}  // namespace game
