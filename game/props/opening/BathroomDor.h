#pragma once
// A shower door: the bottle's hit swings it open (-90 degrees about Y over 0.8 s) and toggles the
// shower water, holds it open 1.5 s, then swings it shut and toggles the water back. Busy while a
// cycle runs; switching the prop off ends the cycle, and a fresh hit then opens it again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BathroomDor : public engine::Component {
public:
    static constexpr float SWING_SECONDS = 0.8f;
    static constexpr float OPEN_SECONDS = 1.5f;

    engine::Ref<engine::GameObject> dor;    ///< the door, turned on its hinge
    engine::Ref<engine::GameObject> water;  ///< shown while the door is open
    engine::RoutineHandle busy;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Opening();
    engine::Routine Closing();
    void ToggleWater(bool withSound);
};

}  // namespace game
