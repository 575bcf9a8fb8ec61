#pragma once
// One playable room or composite piece as its layout file describes it (assets/layouts/rooms/*.json
// for the prepared rooms, assets/layouts/pieces/*.json for the composite pieces):
//
//   { "name": "Bethroom_3", "roomType": "Bethroom", "kind": "prepared",
//     "props": [                                     // in the order the bottle meets them
//       {"prop": "SinkCabinet"},                     // the spawn prop: the bottle starts on it
//       {"prop": "Cabinet", "coin": true},           // the next kick lands on a Cabinet on the floor
//       {"prop": "WallShelf", "height": 3.2, "secondTap": 0.42},
//       {"prop": "BunkBed", "aim": -1, "top": 0},    // aim: where on the top (-1 left .. +1 right)
//       {"onPrevious": true, "top": 1},              // a kick onto another top of the prop before
//       {"prop": "Mover", "settings": {"Mover": {"range": 1.5}}}
//     ],
//     "extras": [{"prop": "Toilet", "at": [-2.6, 0, 0]}],
//     "savePoints": [2, 4], "tutorialStep": 1, "leavingSecondTap": 0, "simpsonsHasGreen": false,
//     "wallpaper": {"texture": {"kind": "mural"}, "tile": [10, 12], "floorColor": "#d9b48f",
//                   "plintusColor": "#ffffff"} }
//
// Each entry of "props" after the first is one kick: the generator places the prop where that
// kick comes down. "secondTap" is the delay of the kick's second tap in seconds (0: none), "coin"
// puts a coin over the top of that kick's arc, "top" picks the landing top by its index among the
// prop's tops (default: the widest), "height" raises the prop's root off the floor. "savePoints"
// and "tutorialStep" name entries of "props" by index. "settings" is merged into the fields of
// the named components on the prop's root object. "wallpaper" (prepared rooms only) gives the room
// its own wall, whatever the level's palette: a texture recipe or a named texture, laid so that
// one picture covers "tile" units (width, height; default 10 by the wall's 12), and the floor and
// skirting colours. Only the fields named here are read; anything else is reported.

#include "tools/rooms/RoomKit.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rooms {

/// One entry of "props": the prop that carries the bottle after a kick.
struct Step {
    std::string prop;  // empty: another top of the prop placed last ("onPrevious")
    float rootY = 0;
    float aim = 0;
    float secondTap = 0;
    bool coin = false;
    int top = -1;  // which solid is the landing top; -1: the widest
    Json settings = Json::object();
};

/// A prepared room's own wallpaper.
struct OwnWallpaper {
    Json texture;  // a recipe or a texture's name
    float tileWidth = 10.0f, tileHeight = 12.0f;
    Json floorColor = "#ffffff", plintusColor = "#ffffff";  // colours as the colourer reads them
};

/// Extra furniture and decoration that the route does not use.
struct Extra {
    std::string prop;
    Vec3 at;
    Json settings = Json::object();
};

struct RoomLayout {
    std::string file;  // where it was read from, for messages
    std::string name;
    std::string type;
    bool prepared = false;
    float spawnX = 1.0f;      // where the first prop's landing top is centred
    std::vector<Step> steps;  // steps[0] is the spawn prop (its kick fields are unused)
    std::vector<Extra> extras;
    std::vector<int> saveAt;  // steps whose landing becomes a save point
    int tutorialAt = -1;      // step whose landing gets the tutorial trigger
    float leavingSecondTap = 0;
    bool simpsonsHasGreen = false;
    std::optional<OwnWallpaper> wallpaper;  // none: the palette's

    /// The template it is written to, relative to assets/.
    std::string TemplatePath() const;

    /// Reads a layout from its text; std::nullopt with every problem in `errors` ("FILE: FIELD:
    /// what is wrong") when it is malformed. Prop names and their settings are checked against
    /// `props`, component fields against the component registry.
    static std::optional<RoomLayout> Parse(const std::string& text, const std::string& file,
                                           const std::map<std::string, PropInfo>& props,
                                           std::vector<std::string>& errors);
};

/// The default spawn point of a composite piece: the previous piece hands the bottle over here.
constexpr float PIECE_ENTRY_X = 1.25f;

}  // namespace rooms
