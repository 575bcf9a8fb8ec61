#pragma once
// The families of props written besides the static furniture: each returns its props with the
// assets/props/ folder each belongs in ("bathroom", "kitchen", "garage", "gym", "kids", "living",
// "cartoon", "common").

#include "tools/rooms/RoomKit.h"

#include <string>
#include <utility>
#include <vector>

namespace rooms {

using PropList = std::vector<std::pair<std::string, PropBuilder>>;

/// Props that move: sliders, the vacuum cleaner, rides, the cup, the drill, the treadmill, bikes.
PropList MovingProps();
/// Furniture that opens and appliances that switch on.
PropList OpeningProps();
/// Props that bounce, spin, blow, tip or drop, and the animated figures.
PropList ReactingProps();
/// Whether a prop throws the bottle on by itself when it lands there (a bouncer): the kick that
/// leaves it needs no tap.
bool ThrowsTheBottle(const Json& prop);
/// Room dressing: shelves with movers, lamps, backgrounds, lava floors.
PropList DressingProps();

}  // namespace rooms
