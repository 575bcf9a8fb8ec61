#pragma once
// Dressing on the floor in front of the route, between the camera and the furniture: a rug's edge
// and a few low things of the room type (a laundry basket, toy blocks, a paint tin), so the strip of
// floor at the bottom of the picture is not bare. Nothing of it collides, so routes do not change.
//
// Everything stands in FRONT_Z_NEAR..FRONT_Z_FAR and no higher than MAX_HEIGHT: seen from the
// standard camera, such a thing covers the route's plane only below the floor line of the
// furniture, so it never hides the bottle or a top.

#include "tools/rooms/RoomKit.h"

#include <string>

namespace rooms {

constexpr float FRONT_Z_NEAR = -1.5f;
constexpr float FRONT_Z_FAR = -0.7f;
constexpr float MAX_HEIGHT = 0.5f;

/// The "Foreground" object of a room of that type spanning x0..x1 (room space): a
/// RoomTypeDesigns with the type's designs "<RoomType>_1", "<RoomType>_2" (switched off; the
/// level builder shows one, drawn from the level's stream) and an empty "Default".
Json ForegroundDressing(const std::string& roomType, float x0, float x1);

}  // namespace rooms
