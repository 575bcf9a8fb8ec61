// hf-sfx-synth: synthesises every clip of the sound bank into WAV files.
//
//   hf-sfx-synth --out DIR [--only CLIP]   writes DIR/<clip>.wav, then DIR/clips.txt
//   hf-sfx-synth --list                    prints the clip names

#include "tools/sfx/Recipe.h"
#include "tools/sfx/Rng.h"
#include "tools/sfx/SignalOps.h"
#include "tools/sfx/WavWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Every clip peaks here; the bank's volumes set how loud each sound is against the others.
constexpr float CLIP_PEAK = 0.89f;

int Usage() {
    std::fprintf(stderr, "usage: hf-sfx-synth --out DIR [--only CLIP] | --list\n");
    return 2;
}

bool Synthesise(const sfx::Recipe& recipe, const std::string& dir) {
    sfx::Rng rng(recipe.seed);
    sfx::Signal s = recipe.make(rng);
    for (float x : s) {
        if (!std::isfinite(x)) {
            std::fprintf(stderr, "hf-sfx-synth: %.*s: the recipe made a non-finite sample\n",
                         static_cast<int>(recipe.clip.size()), recipe.clip.data());
            return false;
        }
    }
    sfx::Normalize(s, CLIP_PEAK);
    if (!recipe.loop) sfx::FadeOut(s, 0.01f);
    std::string path = dir + "/" + std::string(recipe.clip) + ".wav";
    if (!sfx::WavWriter::WriteMono16(path, s)) {
        std::fprintf(stderr, "hf-sfx-synth: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else {
            return Usage();
        }
    }
    if (list) {
        for (const sfx::Recipe& r : sfx::AllRecipes())
            std::printf("%.*s\n", static_cast<int>(r.clip.size()), r.clip.data());
        return 0;
    }
    if (out.empty()) return Usage();
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "hf-sfx-synth: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    int failed = 0, written = 0;
    std::string manifest;
    for (const sfx::Recipe& r : sfx::AllRecipes()) {
        if (!only.empty() && r.clip != only) continue;
        if (Synthesise(r, out)) {
            ++written;
            manifest += std::string(r.clip) + "\n";
        } else {
            ++failed;
        }
    }
    if (!only.empty() && written + failed == 0) {
        std::fprintf(stderr, "hf-sfx-synth: no clip named %s\n", only.c_str());
        return 1;
    }
    if (only.empty() && failed == 0) {
        // Written last: the build treats this file as the mark that every clip is there.
        std::ofstream(out + "/clips.txt", std::ios::trunc) << manifest;
    }
    return failed == 0 ? 0 : 1;
}
