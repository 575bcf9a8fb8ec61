// houseflip: the game's entry point.

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/PlaySound.h"
#include "engine/audio/AudioConfig.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundPreview.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name, so the parser sees the arguments alone.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "houseflip: %s\n", parsed.error.c_str());
        // Exit code 2 marks a bad command line; a sound that fails to play gives 1.
        return 2;
    }
    const app::LaunchOptions& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("houseflip %s\n", HF_VERSION);
        return 0;
    }
    if (!options.playSound.empty()) {
        // Set before the audio defaults are built and the bank is loaded, so both run with the
        // override in place.
        engine::Paths::SetAssetsOverride(options.assetsDir);
        const engine::AudioConfig audio = engine::AudioConfig::Defaults();
        // The bank is a temporary that lives until this statement ends; the name comes back as its
        // own string, so it outlives the bank.
        const std::string sound =
            app::PlaySoundName(options.playSound, engine::SoundBank::LoadFile(audio.bankPath));
        return engine::SoundPreview::PlayAndWait(audio, sound) ? 0 : 1;
    }
    const app::LaunchOptions& run = options;
    app::RunResult result = app::RunGame(run);
    if (result.exitCode != 0) {
        std::fprintf(stderr, "houseflip: %s\n", result.message.c_str());
        return result.exitCode;
    }
    // The hash is padded to 16 hex digits, so 255 prints as 00000000000000ff and runs compare as
    // plain text.
    if (run.headless)
        std::printf("houseflip: ran %lld frames headless; state %016llx\n",
                    static_cast<long long>(result.framesRun),
                    static_cast<unsigned long long>(result.stateHash));
    engine::Log::CloseFile();
    return 0;
}
