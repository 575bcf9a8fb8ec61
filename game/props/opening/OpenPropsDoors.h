#pragma once
// A chest of two drawers: a hit (through the self-jump gate) slides one of them, drawn from the
// level's random stream, out along local Z at `speed` until it passes posZ (an absolute local Z),
// holds 1.5 s, slides it back past where it was closed and rests 1.5 s more before the chest
// takes another hit.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class OpenPropsDoors : public engine::Component {
public:
    static constexpr float HOLD_SECONDS = 1.5f;

    engine::Ref<engine::GameObject> topShelf;
    engine::Ref<engine::GameObject> downShelf;
    engine::RoutineHandle busy;
    float posZ = 0.5f;       ///< local Z at which an opening drawer stops
    float speed = 0.5f;      ///< local units per second
    float startPosZ = 0.0f;  ///< the chosen drawer's closed local Z

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Opening(engine::Ref<engine::GameObject> drawer);
    engine::Routine Closing(engine::Ref<engine::GameObject> drawer);
    bool _played = false;
};

}  // namespace game
