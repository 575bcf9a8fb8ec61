#pragma once
// Writes every furniture template under assets/props/ and returns what the room layouts need to
// know of each: its file and its solids in the plane of flight, by prop name.

#include "tools/rooms/RoomKit.h"

#include <map>
#include <string>

namespace rooms {

std::map<std::string, PropInfo> WriteProps(const std::string& assetsDir);

}  // namespace rooms
