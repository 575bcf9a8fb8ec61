// hf-rooms writes the furniture and room templates of assets/ from the props in Props.cpp and the
// layout files in assets/layouts/, checking every planned route against the bottle's flight (the
// numbers of the bottle template) on the way, and writes the scene's room lists and the rooms'
// planned routes.
//   hf-rooms [--assets DIR] [--layouts DIR] [--scene FILE] [--routes FILE] [--changed FILE]
//            [--verbose]
//   --assets DIR    where to write (default: the source tree's assets folder; the bottle template
//                   is always read from there)
//   --layouts DIR   the layout files (default: assets/layouts)
//   --scene FILE    the game scene listing the prepared rooms (default: assets/scenes/MainScene.json)
//   --routes FILE   the planned routes (default: tools/rooms/planned-routes.json)
//   --changed FILE  also write the room templates whose text changed to FILE, one a line
//   --verbose       print every route check kick by kick
// Exits with 1 when a layout is malformed or a route fails its check (the other files are written
// either way), 2 for bad arguments.

#include "engine/core/Log.h"
#include "game/GameSetup.h"
#include "tools/rooms/Rooms.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    rooms::GenerateOptions options;
    options.sourceAssets = HF_SOURCE_ASSETS_DIR;
    options.outAssets = HF_SOURCE_ASSETS_DIR;
    options.layoutsDir = std::string(HF_SOURCE_ASSETS_DIR) + "/layouts";
    options.sceneFile = std::string(HF_SOURCE_ASSETS_DIR) + "/scenes/MainScene.json";
    options.routesFile = HF_PLANNED_ROUTES_FILE;
    std::string changedFile;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        std::string* value = flag == "--assets"    ? &options.outAssets
                             : flag == "--layouts" ? &options.layoutsDir
                             : flag == "--scene"   ? &options.sceneFile
                             : flag == "--routes"  ? &options.routesFile
                             : flag == "--changed" ? &changedFile
                                                   : nullptr;
        if (flag == "--verbose") {
            options.verbose = true;
        } else if (value && i + 1 < argc) {
            *value = argv[++i];
        } else {
            std::cerr << (value ? flag + " needs a value" : "unknown argument '" + flag + "'") << "\n"
                      << "usage: hf-rooms [--assets DIR] [--layouts DIR] [--scene FILE] [--routes FILE] "
                         "[--changed FILE] [--verbose]\n";
            return 2;
        }
    }
    engine::Log::SetConsoleOutput(false);
    game::RegisterGameComponents();
    const rooms::GenerateReport report = rooms::Generate(options);
    if (!changedFile.empty()) {
        std::ofstream out(changedFile, std::ios::trunc);
        for (const std::string& file : report.changed)
            if (file.rfind("rooms/", 0) == 0) out << file << "\n";
    }
    std::cout << report.rooms << " rooms written, " << report.changed.size() << " file(s) changed; "
              << report.failedRoutes << " route(s) failing, " << report.errors.size() << " error(s)\n";
    return report.Ok() ? 0 : 1;
}
