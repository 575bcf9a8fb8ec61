#pragma once
// The room templates: the prepared rooms, the composite pieces of every room type, the entry and
// finish rooms, the finish boxes, the titles, the checkpoint marker and the coin effect.
// Each playable room is laid out from a list of steps: where the bottle lands after each kick and
// which prop carries it there; the layout follows the bottle's flight, and the route is checked
// against the props' real tops before the file is written.

#include "tools/rooms/RoomKit.h"

#include <map>
#include <string>

namespace rooms {

/// Writes every room template, and the planned taps of each playable room to routesFile (per
/// template path, one entry per kick: the delay of its second tap in seconds, 0 for none).
/// Returns the number of routes that failed their check (each is reported on standard output).
int WriteRooms(const std::string& assetsDir, const std::string& routesFile,
               const std::map<std::string, PropInfo>& props);

}  // namespace rooms
