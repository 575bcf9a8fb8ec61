#pragma once
// A lamp that lights up for 1.5 s of game time when the bottle knocks it. While the bottle still
// hops by itself before the player's first tap it lights the lamp once in the lamp's life; after
// the first tap every knock on an unlit lamp counts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Lamp : public engine::Component {
public:
    /// How long a knock keeps the lamp lit, in seconds of game time.
    static constexpr float LIT_SECONDS = 1.5f;

    /// The light (a glow, a lit shade), hidden while the lamp is off; empty: the lamp never lights.
    engine::Ref<engine::GameObject> lightSprite;
    /// Lit now.
    bool enable = false;
    /// Lit once by the self-hopping bottle before the first tap.
    bool _played = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void TurnOff();
    engine::Routine LightFor(float seconds);
    engine::RoutineHandle _lit;
};

}  // namespace game
