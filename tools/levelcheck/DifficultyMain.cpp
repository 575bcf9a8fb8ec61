// hf-difficulty measures how hard every level is for a person, in the order the game plays them,
// and writes the figures and a plot (see Difficulty.h for the measure).
//
//   hf-difficulty [--levels N] [--json FILE] [--svg FILE] [--step SECONDS] [--reach SECONDS]
//
// --levels N: progress levels 0 .. N-1 (default: up to the first level by which every prepared
// room and every catalog entry has been played in every room type). The figures go to
// docs/difficulty.json and the plot to docs/difficulty.svg of the source tree unless given.
// Progress goes to standard error. Exit code 0, or 1 when the content cannot be read, or 2 for
// bad arguments.

#include "engine/core/Log.h"
#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/LevelRunner.h"
#include "tools/levelcheck/RoutesFile.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    int levels = -1;
    std::string jsonFile = std::string(HF_SOURCE_DIR) + "/docs/difficulty.json";
    std::string svgFile = std::string(HF_SOURCE_DIR) + "/docs/difficulty.svg";
    levelcheck::DifficultyOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::cerr
                << "usage: hf-difficulty [--levels N] [--json FILE] [--svg FILE] [--step S] [--reach S]\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--levels")
            levels = std::atoi(value.c_str());
        else if (flag == "--json")
            jsonFile = value;
        else if (flag == "--svg")
            svgFile = value;
        else if (flag == "--step")
            options.step = std::strtof(value.c_str(), nullptr);
        else if (flag == "--reach")
            options.reach = std::strtof(value.c_str(), nullptr);
        else {
            std::cerr << "hf-difficulty: unknown option " << flag << "\n";
            return 2;
        }
    }
    if (options.step <= 0.0f || options.reach <= 0.0f) {
        std::cerr << "hf-difficulty: --step and --reach must be above 0\n";
        return 2;
    }
    engine::Log::SetConsoleOutput(false);

    levelcheck::RoutesFile routesFile;
    std::string error;
    if (!routesFile.Load(HF_PLANNED_ROUTES_FILE, HF_PROVEN_ROUTES_FILE, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    levelcheck::LevelRunner runner(levelcheck::LevelRunner::Options{});
    const levelcheck::GameContent& content = runner.Content();
    if (!runner.Error().empty() || content.catalog.size() < 5) {
        std::cerr << "hf-difficulty: "
                  << (runner.Error().empty() ? "the catalog is too short" : runner.Error()) << "\n";
        return 1;
    }
    if (levels < 0) levels = runner.CoveringProgressLevel(int(content.catalog.size())) + 1;
    const auto routes = routesFile.Routes();
    std::vector<levelcheck::LevelDifficulty> measured;
    for (int p = 0; p < levels; ++p) {
        const levelcheck::LevelSpec spec = runner.LevelAt(p, content.catalog);
        std::cerr << "measuring " << p + 1 << "/" << levels << ": " << spec.Name() << "\n";
        measured.push_back(levelcheck::MeasureDifficulty(runner, spec, p, routes, options));
        if (!spec.IsComposite()) measured.back().type = runner.RoomTypeOf(spec.room);
    }
    if (!WriteText(jsonFile, levelcheck::DifficultyJson(measured)) ||
        !WriteText(svgFile, levelcheck::DifficultySvg(measured))) {
        std::cerr << "hf-difficulty: cannot write " << jsonFile << " or " << svgFile << "\n";
        return 1;
    }
    int lost = 0;
    for (const auto& d : measured) lost += !d.won;
    std::cerr << measured.size() << " levels measured (" << lost << " not won with their route); wrote "
              << jsonFile << " and " << svgFile << "\n";
    return 0;
}
