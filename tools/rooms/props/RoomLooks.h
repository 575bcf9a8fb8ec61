#pragma once
// How the rooms are coloured: the palettes of every room type (written into the game scene as the
// session controller's levelColors, which the rooms' colourers paint from), the wallpapers, the
// neutral floor textures the floor colour tints, and the lava floor. The room templates carry the
// first colour set and wallpaper of their type, so a room drawn without the game (a preview)
// still looks finished.

#include "tools/rooms/RoomKit.h"

#include <optional>
#include <string>
#include <vector>

namespace rooms {

/// One colour set: the wall (it multiplies the wallpaper), the skirting board and the floor.
struct ColorSet {
    std::string wall, plintus, floor;
};

/// The colour sets of a room type, by its palette index (RoomColorData::PaletteIndex).
const std::vector<ColorSet>& PaletteOf(const std::string& roomType);
/// Every palette by palette index.
std::vector<std::vector<ColorSet>> AllPalettes();
/// The wallpaper recipes (light greys: the wall colour gives them their hue), in their order.
const std::vector<Json>& Wallpapers();
/// The neutral floor texture a room type's floor colour tints.
Json FloorTexture(const std::string& roomType);

/// StateGameManager.levelColors as written into the scene.
Json LevelColors();
/// The scene's text with the session controller's levelColors set to LevelColors(), the rest as
/// it was; nullopt and error set when the scene has no one StateGameManager.
std::optional<std::string> WithLevelColors(const std::string& scene, std::string& error);

/// The path of the lava floor template, and the template (built for RoomColorizer::LAVA_OFFSET).
extern const char* LAVA_FLOOR;
Json LavaFloor();

/// The colourer of a room's shell (its object named "Shell" under the room's root).
Json ShellColorizer(bool cartoon);

}  // namespace rooms
