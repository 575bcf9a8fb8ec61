#pragma once
// The finish area's dressing by room type: a rug in front of the boxes and a few things on the
// wall and the floor around them, so the goal of a garage level looks like a garage. The finish
// room carries every design, switched off; the level builder shows the one of the room the
// bottle comes from.

#include "tools/rooms/RoomKit.h"

namespace rooms {

/// The "Dressing" object of the finish room (its boxes from x 1.5 to 4.5): one child per
/// design, named "<RoomType>_1", all inactive, and an empty "Default".
Json FinishDressing();

}  // namespace rooms
