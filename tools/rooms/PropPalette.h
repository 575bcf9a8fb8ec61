#pragma once
// A small shared palette and the finishes every prop family draws from, so the rooms read as one
// house.

#include "tools/rooms/RoomKit.h"

#include <string>

namespace rooms {

extern const Json WHITE_GLAZE;
extern const Json CHROME;
extern const Json GOLD;
extern const Json DARK;
extern const Json RUBBER;

Json Wood(const std::string& light, const std::string& dark, float sx = 1, float sy = 1);
Json Paint(const std::string& color);
Json Fabric(const std::string& a, const std::string& b);
Json Striped(const std::string& a, const std::string& b, int count = 6);

/// A round gold knob on a door or drawer front.
void Knob(PropBuilder& p, Vec3 at);

}  // namespace rooms
