#pragma once
// The level title's posters: three designs per room type, drawn flat from primitives on the
// sign's board. The title template carries them all, switched off; the level builder shows the
// one it draws for the level's room type.

#include "tools/rooms/RoomKit.h"

namespace rooms {

/// The "Posters" object: one child per design, named "<RoomType>_<n>" (n from 1), all inactive.
Json TitlePosters();

}  // namespace rooms
