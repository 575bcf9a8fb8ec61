#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    int64_t frames = -1;  // -1: run until quit (windowed) or a default length (headless)
    std::optional<uint64_t> seed;
    std::string dataDir;
    // The loading scene runs the start-up pipeline that leads into the game scene.
    std::string scene = "LoadingBar";
    std::string screenshot;
    int64_t afterFrames = 1;
    std::string autoplay;            // level list for the self-playing bot
    float secondChanceShare = 0.5f;  // --second-chance-share: the bot's share of second chances taken, 0..1
    float fumbleShare = 0.0f;        // --fumble-share: the bot's share of levels lost on purpose, 0..1
    bool acceptConsent =
        false;  // --accept-consent: the bot switches both consents on even over a stored refusal
    std::string playSound;
    std::string restoreSave;  // --restore-save KEY: a set-aside saved game document to put back
    std::string assetsDir;
    bool quiet = false;    // --quiet: nothing from the log on the terminal (the log file keeps it all)
    bool verbose = false;  // --verbose: info lines on the terminal too, not only warnings and errors
    bool stats = false;    // --stats: frame statistics printed at exit
    std::optional<float> renderScale;      // --render-scale: 0.25..1, or 0 for automatic
    int width = 0, height = 0;             // --size WxH: the window's size for this run (0: remembered)
    std::vector<std::string> openScreens;  // --open-screen: screen types opened over the main menu
    std::vector<std::pair<std::string, std::string>> deployment;  // --set NAME=VALUE
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
