// hf-sfx: listen to the sound bank.
//
//   hf-sfx --play NAME          plays one sound on the speakers and waits for its end
//   hf-sfx --render-all DIR     mixes every sound offline into DIR/<name>.wav (stereo)
//   hf-sfx --list               prints every sound name of the bank
// Options: --bank FILE, --clips DIR (default: this build's bank and clips), --loop SECONDS
// (how long a looping sound is played or rendered, default 3).

#include "engine/audio/AudioManager.h"
#include "engine/audio/SoundPreview.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: hf-sfx (--play NAME | --render-all DIR | --list) [--bank FILE] [--clips DIR] "
                 "[--loop SECONDS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AudioConfig config = engine::AudioConfig::Defaults();
    std::string play, renderDir;
    bool list = false;
    float loopSeconds = 3.0f;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--play" && hasValue) {
            play = argv[++i];
        } else if (arg == "--render-all" && hasValue) {
            renderDir = argv[++i];
        } else if (arg == "--bank" && hasValue) {
            config.bankPath = argv[++i];
        } else if (arg == "--clips" && hasValue) {
            config.clipDir = argv[++i];
        } else if (arg == "--loop" && hasValue) {
            loopSeconds = std::strtof(argv[++i], nullptr);
        } else if (arg == "--list") {
            list = true;
        } else {
            return Usage();
        }
    }
    if (!play.empty()) return engine::SoundPreview::PlayAndWait(config, play, loopSeconds) ? 0 : 1;
    if (!renderDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(renderDir, error);
        engine::SoundPreview preview(config);
        int failed = preview.RenderAll(renderDir, loopSeconds);
        std::printf("hf-sfx: rendered %zu sounds into %s, %d failed\n", preview.Manager().SoundNames().size(),
                    renderDir.c_str(), failed);
        return failed == 0 ? 0 : 1;
    }
    if (list) {
        engine::AudioConfig silent = config;
        silent.output = engine::AudioOutput::Null;
        engine::AudioManager manager(silent);
        for (const std::string& name : manager.SoundNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    return Usage();
}
