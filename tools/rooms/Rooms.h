#pragma once
// The room templates: the prepared rooms and the composite pieces of every room type, laid out
// from their layout files (see RoomLayout.h), and the entry and finish rooms, the finish boxes, the
// titles, the checkpoint marker and the coin effect. Each playable room follows the bottle's
// flight (the game's own flight model, with the numbers of the bottle template): every prop goes
// where the previous kick comes down, and the route is checked against the props' real tops before
// the file is written.

#include "game/core/BottleFlight.h"
#include "tools/rooms/RoomKit.h"

#include <map>
#include <string>
#include <vector>

namespace rooms {

struct GenerateOptions {
    /// Where the templates, the scene's room lists and the props are written (an assets folder).
    std::string outAssets;
    /// The layout files: rooms/*.json (prepared rooms) and pieces/*.json (composite pieces).
    std::string layoutsDir;
    /// The game scene whose level builder lists the prepared rooms; its text is read from here and
    /// written to outAssets/scenes/ under the same name with the list replaced.
    std::string sceneFile;
    /// The planned routes, per room template: one entry per kick, the delay of its second tap in
    /// seconds (0: none).
    std::string routesFile;
    /// The asset folder the bottle template is read from, and the template (its flight numbers and
    /// box are what the rooms are laid out for).
    std::string sourceAssets;
    std::string bottleTemplate = "bottles/PlayerBottle.json";
    /// Print each room's route check kick by kick.
    bool verbose = false;
};

struct GenerateReport {
    int rooms = 0;                    // playable rooms written
    int failedRoutes = 0;             // rooms whose planned route does not hold
    std::vector<std::string> errors;  // malformed layout files, files that could not be written
    /// The files (relative to outAssets, or the routes file's path) whose text changed.
    std::vector<std::string> changed;
    bool Ok() const { return failedRoutes == 0 && errors.empty(); }
};

/// Writes every room template, the scene's room lists (the prepared rooms in the scene, the
/// composite pieces in data/CompositeLevels.json, each in room type order and then by number) and
/// the planned routes. A malformed layout is reported and skipped (its old template stays, and the
/// room lists are left as they were); the other rooms are written. Progress goes to stdout.
GenerateReport WriteRooms(const GenerateOptions& options, const game::BottleFlight::Params& flight,
                          const std::map<std::string, PropInfo>& props);

/// Everything hf-rooms does: reads the bottle's flight from its template, then writes the props
/// (Props.h) and the rooms (WriteRooms). The component types must be registered.
GenerateReport Generate(const GenerateOptions& options);

/// Writes `text` to outDir/file unless it holds that text already; records the file in
/// report.changed when it changed, in report.errors when it cannot be written.
void WriteIfChanged(const std::string& outDir, const std::string& file, const std::string& text,
                    GenerateReport& report);

}  // namespace rooms
