// hf-bottle-contrast: how well each bottle skin stands out from every room it is played in (see
// BottleContrast). Prints the worst pairs of skin and room surface and exits 1 when one is under
// the threshold.
//
//   hf-bottle-contrast [--assets DIR] [--min-contrast R] [--worst N] [--all]
//
// DIR defaults to the source tree's assets (the skins from data/PlayersSettings.json, the rooms'
// palettes from scenes/MainScene.json). --worst prints that many of the lowest pairs (default 12),
// --all every pair. Exit code 1 when a pair is under the threshold or a file cannot be read, 0
// otherwise, 2 for a bad command line.

#include "engine/core/FileText.h"
#include "game/data/PlayersSettings.h"
#include "tools/colorcheck/BottleContrast.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace colorcheck;

namespace {

// Clamping before the scaling keeps each channel within two hex digits; 0.5 becomes 127.5, rounds
// to 128 and prints as 80.
std::string Hex(glm::dvec3 c) {
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

// Returns the exit code for a bad command line, so main can return the call itself.
int Usage() {
    std::fprintf(stderr, "usage: hf-bottle-contrast [--assets DIR] [--min-contrast R] [--worst N] [--all]\n");
    return 2;
}

// Points into main's vectors of skins and surfaces, which must not grow or go away once rows are
// built.
struct Row {
    const SkinLook* skin;
    const RoomSurface* surface;
    BottleVerdict verdict;
};

}  // namespace

int main(int argc, char** argv) {
    std::string assets = HF_SOURCE_ASSETS_DIR;
    double minContrast = BottleContrast::MIN_CONTRAST;
    size_t worst = 12;
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value matches only when another argument follows; as the last
        // word it falls through to the usage text.
        if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--min-contrast" && i + 1 < argc)
            minContrast = std::atof(argv[++i]);
        else if (a == "--worst" && i + 1 < argc)
            worst = size_t(std::max(0, std::atoi(argv[++i])));
        else if (a == "--all")
            all = true;
        else
            return Usage();
    }

    std::vector<std::string> errors;
    const fs::path skinsFile = fs::path(assets) / game::PlayersSettings::DEFAULT_PATH;
    const fs::path sceneFile = fs::path(assets) / "scenes/MainScene.json";
    const engine::FileText::Result skinsRead = engine::FileText::Read(skinsFile.string());
    const engine::FileText::Result sceneRead = engine::FileText::Read(sceneFile.string());
    // Read failures are collected rather than returned at once, so one run reports the problems of
    // both files.
    for (const auto* read : {&skinsRead, &sceneRead})
        if (!*read) errors.push_back(read->error);
    const std::string& skinsText = skinsRead.text;
    const std::string& sceneText = sceneRead.text;
    const game::PlayersSettings::LoadResult catalog =
        game::PlayersSettings::Parse(skinsText, skinsFile.string());
    for (const std::string& e : catalog.errors) errors.push_back(e);
    // With exceptions turned off, bad text gives a discarded value, which is tested below before
    // the scene is used.
    const nlohmann::json scene = nlohmann::json::parse(sceneText, nullptr, false);
    std::vector<RoomSurface> surfaces;
    if (scene.is_discarded())
        errors.push_back(sceneFile.string() + ": not valid JSON");
    else
        surfaces = BottleContrast::Surfaces(scene, sceneFile.string(), errors);

    std::vector<SkinLook> skins;
    for (const auto* list : {&catalog.value.bottleList, &catalog.value.premiumBottleList})
        for (const game::PlayerData& skin : *list) skins.push_back(BottleContrast::Look(skin));

    // Both vectors are complete by now, so the addresses taken here stay valid. Every skin meets
    // every surface: 10 skins and 60 surfaces make 600 rows.
    std::vector<Row> rows;
    for (const SkinLook& skin : skins)
        for (const RoomSurface& surface : surfaces)
            rows.push_back({&skin, &surface, BottleContrast::Judge(skin, surface)});
    // Lowest contrast first. The printing below relies on this order: the rows under the threshold
    // form the front of the list.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.verdict.contrast < b.verdict.contrast; });
    // A pair exactly at the threshold passes, the same test that picks LOW or ok in the printed
    // row.
    const size_t low = size_t(std::count_if(rows.begin(), rows.end(),
                                            [&](const Row& r) { return r.verdict.contrast < minContrast; }));

    std::printf(
        "%zu skins against %zu room surfaces; a pair stands out at a contrast of %.1f:1 or more\n"
        "(the best of body, edge line and edge band; the worst of normal vision and the three\n"
        "dichromacies)\n\n",
        skins.size(), surfaces.size(), minContrast);
    // Rows under the threshold are printed even beyond the requested count. With 12 asked for, 20
    // low rows print 20, 3 low rows print 12, and a list of 5 rows prints 5.
    const size_t shown = all ? rows.size() : std::max(std::min(worst, rows.size()), low);
    for (size_t i = 0; i < shown; ++i) {
        const Row& r = rows[i];
        // The vision's name is copied into a std::string because printf needs terminated text;
        // that temporary lives until the call ends.
        std::printf(
            "%s %-34s %-10s set %d %-12s %s  body %s line %s band %s  %5.2f:1 by the %s (%s), Delta E "
            "%5.1f\n",
            r.verdict.contrast < minContrast ? "LOW" : "ok ", r.skin->name.c_str(), r.surface->room.c_str(),
            r.surface->colourSet, r.surface->surface.c_str(), Hex(r.surface->colour).c_str(),
            Hex(r.skin->body).c_str(), Hex(r.skin->line).c_str(), Hex(r.skin->band).c_str(),
            r.verdict.contrast, r.verdict.part.c_str(),
            std::string(ColourVision::Name(r.verdict.worstVision)).c_str(), r.verdict.deltaE);
    }
    std::printf("\n%zu of %zu pairs under %.1f:1.\n", low, rows.size(), minContrast);
    // Problems go to stderr after the table, so the report on stdout stays whole when it is
    // redirected.
    for (const std::string& e : errors) std::fprintf(stderr, "hf-bottle-contrast: %s\n", e.c_str());
    // Without skins or surfaces there are no rows and so none under the threshold. This test keeps
    // an empty run from counting as a pass, even when no error was recorded.
    if (skins.empty() || surfaces.empty()) {
        std::fprintf(stderr, "hf-bottle-contrast: nothing to judge (no skins or no room surfaces)\n");
        return 1;
    }
    // An error fails the run even when every judged pair passes, because the unreadable part was
    // never judged.
    return low > 0 || !errors.empty() ? 1 : 0;
}
