/*
 * Turns the argument list into LaunchOptions or a message for the user. ParseCommandLine walks the
 * arguments once, left to right; lambdas inside it fetch the value after an option and move the
 * shared index past it, and the file-local helpers accept text only if all of it is a number. A
 * bad argument ends the walk, so options may be partly filled when error is set and callers must
 * look at error first.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

// from_chars stops at the first character it cannot use, so the pointer check is what rejects
// "12a". Empty text, a leading space or plus sign and a value too large for int64_t fail through
// ec.
bool ParseInt(const std::string& text, int64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Both ends are accepted. NaN, which from_chars can read, fails the comparisons.
bool ParseShare(const std::string& text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0.0f && out <= 1.0f;
}

}  // namespace

// The defaults quoted here repeat the initialisers of LaunchOptions, such as 0.5 for the
// second-chance share, so a change to one needs the other.
std::string UsageText() {
    return "Usage: houseflip [options]\n"
           "\n"
           "  --headless             run without a window (null renderer, virtual clock, no sound)\n"
           "  --frames N             stop after N frames\n"
           "  --seed N               seed of the game's random source (same seed, same run)\n"
           "  --data-dir DIR         keep saves, settings and logs in DIR instead of the XDG folders\n"
           "  --scene NAME           first scene to load (default LoadingBar, which leads into MainScene;\n"
           "                         MainScene alone, test-room, ui-test)\n"
           "  --screenshot FILE      write a PNG of the frame given by --after-frames\n"
           "  --after-frames N       frame number for --screenshot (default 1)\n"
           "  --autoplay LEVELS      the bot plays that many levels from the saved progress (headless or\n"
           "                         in the window), through the result screens\n"
           "  --second-chance-share S  share (0..1, default 0.5) of offered second chances the bot takes\n"
           "  --fumble-share S       share (0..1, default 0) of levels the bot fumbles on purpose to lose\n"
           "  --accept-consent       the bot switches both consents on even when a refusal is stored\n"
           "  --play-sound NAME      play one sound of the bank (or a cue's, as CollectCoin) and exit\n"
           "  --restore-save KEY     put back a saved game kept aside as unreadable (the start names them)\n"
           "  --assets DIR           look for assets in DIR before the built-in ones, file by file\n"
           "                         (templates, scenes, data, sounds, localisation)\n"
           "  --quiet                print no log lines on the terminal (the log file keeps them all)\n"
           "  --verbose              print info lines on the terminal too (by default only warnings\n"
           "                         and errors; the log file always has every line)\n"
           "  --size WxH             window size for this run (e.g. 540x960; not remembered)\n"
           "  --open-screen TYPES    open screens once the main menu is up (MapScreen,RateUsScreen)\n"
           "  --remote-config URL    remote-configuration address (http://, https:// or file://)\n"
           "  --set NAME=VALUE       override a deployment setting (service addresses, web pages)\n"
           "  --stats                print frame-time percentiles (all frames and in play), draw calls,\n"
           "                         triangles and shaded fragments per pixel at exit, and when the main\n"
           "                         menu became interactive\n"
           "  --render-scale S       share (0.25..1) of the window's resolution the 3D scene is drawn at,\n"
           "                         or auto (chosen from the frame time); for this run (the stored\n"
           "                         setting render.scale otherwise, automatic by default)\n"
           "  --version              print the version and exit\n"
           "  --help                 print this text and exit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    LaunchOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        // Stays on the option even after value() moves i on, so messages built from a name the
        // option, not its value.
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like: --scene --stats makes "--stats" the
            // scene name. The loop's own ++i then steps past it.
            out = args[++i];
            return true;
        };
        auto number = [&](int64_t& out, int64_t min) -> bool {
            std::string text;
            if (!value(text)) return false;
            // out may already hold the rejected number here, as -5 for a minimum of 1.
            if (!ParseInt(text, out) || out < min) {
                r.error = a + " needs a whole number" +
                          (min > 0 ? " of at least " + std::to_string(min) : "") + ", not '" + text + "'";
                return false;
            }
            return true;
        };
        auto share = [&](float& out) -> bool {
            std::string text;
            if (!value(text)) return false;
            if (!ParseShare(text, out)) {
                r.error = a + " needs a number from 0 to 1, not '" + text + "'";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--render-scale") {
            std::string text;
            ok = value(text);
            float scale = 0.0f;
            if (ok && text == "auto") {
                // 0 stands for automatic, while an empty optional means the option was not given
                // and leaves the choice to the host.
                o.renderScale = 0.0f;
            } else if (ok) {
                auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
                if (ec != std::errc() || ptr != text.data() + text.size() || scale < 0.25f || scale > 1.0f) {
                    r.error = "--render-scale needs a number from 0.25 to 1 or auto, not '" + text + "'";
                    ok = false;
                }
                o.renderScale = scale;
            }
        } else if (a == "--frames")
            ok = number(o.frames, 0);
        else if (a == "--after-frames")
            ok = number(o.afterFrames, 1);
        else if (a == "--seed") {
            // Read as a signed number first, so the largest seed accepted is 9223372036854775807
            // and the cast to uint64_t keeps its value.
            int64_t s = 0;
            ok = number(s, 0);
            if (ok) o.seed = uint64_t(s);
        } else if (a == "--data-dir")
            ok = value(o.dataDir);
        else if (a == "--scene")
            ok = value(o.scene);
        else if (a == "--screenshot")
            ok = value(o.screenshot);
        else if (a == "--autoplay") {
            int64_t n = 0;
            ok = number(n, 1);
            // Text made from the checked number, so 007 becomes "7"; an empty string remains the
            // mark of a run without the bot.
            if (ok) o.autoplay = std::to_string(n);
        } else if (a == "--second-chance-share")
            ok = share(o.secondChanceShare);
        else if (a == "--fumble-share")
            ok = share(o.fumbleShare);
        else if (a == "--accept-consent")
            o.acceptConsent = true;
        else if (a == "--play-sound")
            ok = value(o.playSound);
        else if (a == "--restore-save")
            ok = value(o.restoreSave);
        else if (a == "--size") {
            std::string text;
            ok = value(text);
            const size_t x = text.find('x');
            int64_t w = 0, h = 0;
            // 540x960 splits at index 3 into 540 and 960. A missing side is empty text, and
            // 540x960x2 leaves 960x2 as the height; ParseInt refuses both. ok is tested first so
            // that a missing value keeps its own message.
            if (ok && (x == std::string::npos || !ParseInt(text.substr(0, x), w) ||
                       !ParseInt(text.substr(x + 1), h) || w < 100 || h < 100 || w > 8192 || h > 8192)) {
                r.error = "--size needs WIDTHxHEIGHT between 100 and 8192, not '" + text + "'";
                ok = false;
            }
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--open-screen") {
            std::string list;
            ok = value(list);
            // For MapScreen,RateUsScreen the comma is at 9, so start becomes 10; the second name
            // runs to the end at 22, and start = 23 ends the loop. Empty names from a doubled or
            // trailing comma are dropped, and repeating the option adds to the list.
            for (size_t start = 0; ok && start <= list.size();) {
                size_t comma = list.find(',', start);
                if (comma == std::string::npos) comma = list.size();
                if (comma > start) o.openScreens.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (a == "--assets")
            ok = value(o.assetsDir);
        else if (a == "--remote-config") {
            std::string url;
            ok = value(url);
            // Same effect as --set REMOTE_CONFIG_URL=url: both append to one list, in command-line
            // order.
            if (ok) o.deployment.emplace_back("REMOTE_CONFIG_URL", url);
        } else if (a == "--set") {
            std::string pair;
            ok = value(pair);
            // The first equals sign splits, so the value may hold more of them. NAME= gives an
            // empty value, while =VALUE is refused for want of a name.
            size_t eq = pair.find('=');
            if (ok && (eq == std::string::npos || eq == 0)) {
                r.error = "--set needs NAME=VALUE, not '" + pair + "'";
                ok = false;
            }
            if (ok) o.deployment.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            ok = false;
        }
        // error describes the earliest bad argument; a --help after it is not read.
        if (!ok) return r;
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.quiet && o.verbose) r.error = "--quiet and --verbose cannot be used together";
    // A std::string can hold a NUL, but C path functions end the path there. This message replaces
    // the previous one when both checks fail.
    if (!o.dataDir.empty() && o.dataDir.find('\0') != std::string::npos)
        r.error = "--data-dir is not a valid path";
    return r;
}

}  // namespace app
