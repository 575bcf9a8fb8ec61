#pragma once
// The bottle catalog: for every skin, its model and how the player unlocks it.
//
// Read from a JSON file (assets/data/PlayersSettings.json):
//   { "bottleList": [ entry, ... ],          // coin, video and social-page skins, in shop order
//     "premiumBottleList": [ entry, ... ] }  // the premium skins
//   entry: { "PlayerType": "Bottle1", "groupType": "ForCurrency", "isInstagram": false,
//            "bottlePrefab": "",            // optional: a ready-made model template
//            "model": { "name": "Soda bottle", "profile": [[0, 0], [0.2, 0], ..., [0, 0.82]],
//                       "segments": 32, "bodyColor": "#8a3b12", "labelColor": "#e03030",
//                       "capColor": [1, 0.2, 0.2, 1], "labelBand": [0.25, 0.5],
//                       "capShape": "Screw", "capHeight": 0.08, "finish": "Glass",
//                       "outlineColor": "#101820e6", "rimColor": "#e8f4ffc0" } }
// PlayerType, groupType and model are required (outlineColor and rimColor are optional: see
// BottleEdge); enumerations go by name; colours are
// "#rrggbb[aa]" or [r, g, b, a]. See BottleModel for the limits of a model.

#include "game/data/EPlayerType.h"
#include "game/data/PlayerData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace game {

class PlayersSettings {
public:
    static constexpr const char* DEFAULT_PATH = "data/PlayersSettings.json";

    /// A catalog read from text. Each malformed entry is left out and adds one error naming the
    /// file, the list, the index and the field; a document that is not a catalog at all gives an
    /// empty catalog and one error. Ok() when nothing was wrong.
    struct LoadResult;

    static LoadResult Parse(std::string_view text, std::string_view fileForMessages);
    /// Reads the file at path under the library's search roots.
    static LoadResult LoadFrom(const engine::TemplateLibrary& library, std::string_view path = DEFAULT_PATH);

    /// The game's catalog, read once from DEFAULT_PATH (through the live World's templates, else
    /// the default asset folders). Errors are logged once; the good entries stay usable, and a
    /// missing file gives an empty catalog. Main thread only.
    static const PlayersSettings& Shared();
    /// Test only: forgets the shared catalog so the next Shared() reads it again.
    static void ResetSharedForTests();

    /// The coin, video and social-page skins, in the order the shop pages them.
    std::vector<PlayerData> bottleList;
    /// The premium skins.
    std::vector<PlayerData> premiumBottleList;

    /// The first entry of bottleList with that type; else the first of premiumBottleList; else
    /// nullptr. The pointer lives as long as this catalog is not changed.
    const PlayerData* GetPlayerData(EPlayerType type) const;
    /// True when every ForCurrency entry of bottleList is unlocked in the saved game state (also
    /// when there is none). Reads GameData::Instance().
    bool IsAllPaidPlayerUnlocked() const;
};

struct PlayersSettings::LoadResult {
    PlayersSettings value;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

}  // namespace game
