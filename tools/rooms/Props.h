#pragma once
// Writes every furniture template under assets/props/ and returns what the room layouts need to
// know of each: its file, its root object and its solids in the plane of flight of the bottle, by
// prop name.

#include "tools/rooms/RoomKit.h"
#include "tools/rooms/Rooms.h"

#include <map>
#include <string>

namespace rooms {

std::map<std::string, PropInfo> WriteProps(const std::string& outAssets,
                                           const game::BottleFlight::Params& flight, GenerateReport& report);

}  // namespace rooms
