#pragma once
// A flickering texture (a TV's snowy screen): every frameDelay seconds the main texture's offset
// jumps to uvRand times a random r in [0.1, 0.9], plus a creep of smoothScroll per second that
// wraps at 0.9 along U and 0.8 along V. The jumps come from a stream seeded from the level's, so a
// screen flickers the same way in every run without taking numbers from the level's own stream
// at times that depend on the frame rate.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RandomStream.h"

#include <glm/vec2.hpp>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class UV : public engine::Component {
public:
    glm::vec2 uvRand{0.0f, 1.0f};                   ///< the random part of the offset
    float frameDelay = 0.32f;                       ///< seconds of game time between jumps
    glm::vec2 smoothScroll{0.5f, 0.0f};             ///< creep, units per second of frame time
    engine::Ref<engine::MeshRenderer> renderModel;  ///< this object's renderer when unset
    engine::Material* mat = nullptr;                ///< the renderer's own material
    engine::RoutineHandle cr;
    float smX = 0.0f;
    float smY = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Flicker();
    engine::RandomStream _jumps;
};

}  // namespace game
