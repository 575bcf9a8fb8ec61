#pragma once
// A marker on the lava floor template; the room colourer places that floor on lava levels.

#include "engine/core/Component.h"

namespace game {

class LavaLevel : public engine::Component {};

}  // namespace game
