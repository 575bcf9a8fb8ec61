// hf-colorcheck: reads the UI templates and reports the colour pairs that tell states apart (a
// switch on or off, a progress fill, a badge, a button enabled or not) whose colours come too
// close for people with protanopia, deuteranopia or tritanopia; then lists the states the
// templates tell by colour alone.
//
//   hf-colorcheck [--assets DIR] [--min-delta-e X] [--min-contrast R] [--all]
//
// DIR defaults to the source tree's assets; every ui/**/*.json under it is read. --all prints
// every pair, not only the low ones. Exit code 1 when a pair is too close, 0 otherwise, 2 for a
// bad command line.

#include "tools/colorcheck/PairCheck.h"
#include "tools/colorcheck/StatePairFinder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace colorcheck;

namespace {

std::string Hex(glm::dvec3 c) {
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

int Usage() {
    std::fprintf(stderr,
                 "usage: hf-colorcheck [--assets DIR] [--min-delta-e X] [--min-contrast R] [--all]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = HF_SOURCE_ASSETS_DIR;
    double minDeltaE = PairCheck::MIN_DELTA_E, minContrast = PairCheck::MIN_CONTRAST;
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--min-delta-e" && i + 1 < argc)
            minDeltaE = std::atof(argv[++i]);
        else if (a == "--min-contrast" && i + 1 < argc)
            minContrast = std::atof(argv[++i]);
        else if (a == "--all")
            all = true;
        else
            return Usage();
    }

    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fs::path(assets) / "ui", ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (files.empty()) {
        std::fprintf(stderr, "hf-colorcheck: no UI templates under %s/ui\n", assets.c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());

    std::vector<UiColourPair> pairs;
    std::vector<std::string> errors;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        const std::string name = fs::relative(file, assets).string();
        if (doc.is_discarded()) {
            errors.push_back(name + ": not valid JSON");
            continue;
        }
        for (UiColourPair& p : StatePairFinder::Find(doc, name, errors)) pairs.push_back(std::move(p));
    }

    int low = 0;
    std::printf("Colour pairs of %zu UI templates (apart: Delta E >= %.0f or contrast >= %.1f:1)\n\n",
                files.size(), minDeltaE, minContrast);
    for (const UiColourPair& p : pairs) {
        const auto results = PairCheck::Evaluate(p, minDeltaE, minContrast);
        std::string failing;
        for (const VisionResult& r : results)
            if (!r.apart)
                failing += (failing.empty() ? "" : ", ") + std::string(ColourVision::Name(r.vision));
        if (!failing.empty()) ++low;
        if (failing.empty() && !all) continue;
        std::printf("%s  %s: %s\n  %s / %s  (other cue: %s)\n", failing.empty() ? "ok " : "LOW",
                    p.file.c_str(), p.object.c_str(), Hex(p.first).c_str(), Hex(p.second).c_str(),
                    p.otherCue.empty() ? "none, colour alone" : p.otherCue.c_str());
        std::printf("  %s\n", p.states.c_str());
        for (const VisionResult& r : results)
            std::printf("    %-13s %s / %s  Delta E %5.1f  contrast %4.2f:1%s\n",
                        std::string(ColourVision::Name(r.vision)).c_str(), Hex(r.first).c_str(),
                        Hex(r.second).c_str(), r.deltaE, r.contrast, r.apart ? "" : "  too close");
    }
    std::printf("\n%d of %zu pairs too close for someone.\n", low, pairs.size());

    std::printf(
        "\nStates told by colour alone (no other cue in the template; a button's tint matters only where\n"
        "the screen's code disables that button):\n");
    int alone = 0;
    for (const UiColourPair& p : pairs)
        if (p.otherCue.empty()) {
            std::printf("  %s: %s (%s)\n", p.file.c_str(), p.object.c_str(), p.states.c_str());
            ++alone;
        }
    if (alone == 0) std::printf("  none\n");

    for (const std::string& e : errors) std::fprintf(stderr, "hf-colorcheck: %s\n", e.c_str());
    return low > 0 ? 1 : 0;
}
