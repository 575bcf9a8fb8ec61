#pragma once
// A garage cabinet with two doors: a hit (through the self-jump gate) swings both open at once,
// the left by +90 and the right by -90 degrees about Y over 0.8 s, holds them 1.5 s and swings
// them back. Only the right door sounds, and only its sequence counts as busy.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

class GarageCabinet : public engine::Component {
public:
    static constexpr float SWING_SECONDS = 0.8f;
    static constexpr float OPEN_SECONDS = 1.5f;

    engine::Ref<engine::GameObject> dorLeft;
    engine::Ref<engine::GameObject> dorRight;
    engine::RoutineHandle rightBusy;
    engine::RoutineHandle leftBusy;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Door(engine::Ref<engine::GameObject> door, glm::vec3 offset, bool right);
    engine::Routine Close(engine::Ref<engine::GameObject> door, glm::vec3 offset, bool right);
    bool _played = false;
};

}  // namespace game
