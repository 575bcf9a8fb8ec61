// hf-ad-pictures writes pictures of the loading screen and of the house-ad overlay as the game's
// window shows them, for a person to look at after changing either. Needs a display (run it under
// xvfb-run -a, with Mesa's software OpenGL where there is no GPU).
//   hf-ad-pictures OUT_DIR
// writes OUT_DIR/loading.png, house_ad_playing.png (the video with its countdown) and
// house_ad_end_card.png (the end card with its close button).

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/consent/ConsentComponents.h"
#include "platform/ads/HouseAdNetwork.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* file;
    int64_t showVideoAtFrame;  // -1: no video
    int64_t afterFrames;
};

// Frame numbers from the start of the run on the loading scene: the video opens once the menu is
// up; 170 frames later it is playing, 330 frames later its end card shows.
constexpr Picture PICTURES[] = {
    {"loading.png", -1, 1},
    {"house_ad_playing.png", 40, 40 + 170},
    {"house_ad_end_card.png", 40, 40 + 330},
};

// A fresh saved state for each picture, so none of them depends on the one before.
std::string MakeDataDir() {
    std::string pattern = (fs::temp_directory_path() / "hf-ad-pictures-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool Take(const Picture& picture, const fs::path& outDir) {
    game::AdsController::ResetForTests();
    // The end card stays up until the picture is taken.
    platform::ads::HouseAdNetwork::Get().Settings().endCardSeconds = 60.0;
    const std::string dataDir = MakeDataDir();
    if (dataDir.empty()) {
        std::cerr << "hf-ad-pictures: no scratch folder for the saved state under "
                  << fs::temp_directory_path() << "\n";
        return false;
    }
    app::LaunchOptions options;
    options.scene = "LoadingBar";
    options.quiet = true;
    options.dataDir = dataDir;
    options.width = 540;
    options.height = 960;
    options.screenshot = (outDir / picture.file).string();
    options.afterFrames = picture.afterFrames;
    // Outside the consent area, so no consent screen covers the overlay.
    options.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "does_not_apply"}};
    app::HostHooks hooks;
    hooks.virtualClock = true;  // the frame numbers above mean the same moment on any machine
    hooks.beforeFrame = [&](engine::World&, int64_t frame) {
        if (frame == picture.showVideoAtFrame) game::AdsController::Instance()->ShowRewarded({}, {}, {}, {});
    };
    fs::remove(options.screenshot);
    const app::RunResult result = app::RunGame(options, hooks);
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    engine::Log::SetEnabled(true);
    if (result.exitCode != 0 || !fs::exists(options.screenshot)) {
        std::cerr << "hf-ad-pictures: " << options.screenshot << " was not written"
                  << (result.message.empty() ? "" : ": " + result.message) << "\n";
        return false;
    }
    std::cout << "wrote " << options.screenshot << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr
            << "usage: hf-ad-pictures OUT_DIR   (needs a display: xvfb-run -a hf-ad-pictures OUT_DIR)\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    std::error_code error;
    fs::create_directories(outDir, error);
    if (error) {
        std::cerr << "hf-ad-pictures: cannot make " << outDir << ": " << error.message() << "\n";
        return 1;
    }
    game::RegisterGameComponents();
    game::RegisterConsentComponents();
    game::RegisterServiceComponents();
    bool ok = true;
    for (const Picture& picture : PICTURES) ok = Take(picture, outDir) && ok;
    game::AdsController::ResetForTests();
    return ok ? 0 : 1;
}
