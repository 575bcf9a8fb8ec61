/*
 * Scales the turn by the unscaled frame time, so frame rate does not change the speed.
 */
#include "game/ui/shop/ShopTurntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void ShopTurntable::Update() {
    transform().Rotate({0.0f, degreesPerSecond * float(engine::Time::unscaledDeltaTime()), 0.0f});
}

}  // namespace game
