#include "app/GameHost.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/Template.h"
#include "engine/ui/DebugOptions.h"
#include "engine/ui/DebugPanelHost.h"
#include "engine/ui/EngineDebugOptions.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderHook.h"
#include "engine/window/Input.h"
#include "engine/window/Window.h"
#include "game/GameSetup.h"
#include "game/core/AutoPlayer.h"
#include "game/ui/UIController.h"
#include "game/ui/consent/AppToBack.h"
#include "game/debug/JumpDebugOptions.h"
#include "platform/Deployment.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>

namespace app {

using namespace engine;

namespace {

constexpr int64_t DEFAULT_HEADLESS_FRAMES = 600;
constexpr const char* WINDOW_WIDTH_KEY = "window.width";
constexpr const char* WINDOW_HEIGHT_KEY = "window.height";

// Prints the bot's result lines not printed yet.
void PrintResults(const game::AutoPlayer& bot, size_t& printed) {
    for (; printed < bot.Results().size(); ++printed)
        std::printf("%s\n", game::AutoPlayer::ResultLine(bot.Results()[printed]).c_str());
    std::fflush(stdout);
}

// Runs frames on the real clock until the window closes, the frame count is reached or a
// requested screenshot is written. With a bot, every frame is one virtual frame long (the bot's
// routes are proven on that clock) and the run ends once the bot is done; hooks.virtualClock asks
// for that clock without a bot.
int64_t RunWindowed(World& world, ui::UiModule& uiModule, Window& window, RenderSystem& renderer,
                    const LaunchOptions& options, const HostHooks& hooks, game::AutoPlayer* bot) {
    using Clock = std::chrono::steady_clock;
    bool screenshotDone = false;
    renderer.ScreenshotWritten.Add([&](const std::string& path, bool ok) {
        screenshotDone = true;
        if (ok)
            Log::Info("screenshot written to {}", path);
        else
            Log::Error("the screenshot could not be written to {}", path);
    });
    const bool stopAfterScreenshot = !options.screenshot.empty() && options.frames < 0;
    int64_t frames = 0;
    size_t printed = 0;
    auto last = Clock::now();
    while (!window.QuitRequested()) {
        if (options.frames >= 0 && frames >= options.frames) break;
        if (stopAfterScreenshot && screenshotDone) break;
        if (bot && bot->Done()) break;
        window.PumpEvents();
        if (hooks.beforeFrame) hooks.beforeFrame(world, frames);
        if (bot) {
            bot->BeforeFrame(frames == 0 ? 0.0f : Time::VIRTUAL_FRAME_SECONDS);
            PrintResults(*bot, printed);
        }
        ui::FeedUiFromInput(world, uiModule);
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        world.Frame(frames == 0 || bot || hooks.virtualClock ? Time::VIRTUAL_FRAME_SECONDS : dt);
        window.Present();
        ++frames;
    }
    return frames;
}

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

void OpenLog(const LaunchOptions& options) {
    Log::SetConsoleOutput(!options.quiet);
    std::string dir = Paths::StateDir();
    std::string error;
    if (Paths::EnsureDir(dir, &error))
        Log::OpenFile(dir + "/houseflip.log");
    else
        Log::Warning("no log file: {}", error);
}

// The recorded tap routes of the prepared rooms, looked up next to the asset folders.
game::AutoPlayer::Routes LoadRoutes(const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        const std::filesystem::path base(root);
        for (const auto& candidate : {base / "routes.json", base.parent_path() / "tools/rooms/routes.json"}) {
            std::ifstream in(candidate);
            if (!in) continue;
            std::stringstream text;
            text << in.rdbuf();
            return game::AutoPlayer::ParseRoutes(text.str());
        }
    }
    Log::Warning("autoplay: no routes file found; the bot taps whenever the bottle rests");
    return {};
}

// --open-screen: once the screen manager shows its first screen (the main menu), opens the listed
// screens on top, in order. Unknown names are reported once.
std::function<void(World&, int64_t)> ScreenOpener(const LaunchOptions& options, const HostHooks& hooks) {
    auto pending = std::make_shared<std::vector<std::string>>(options.openScreens);
    return [pending, inner = hooks.beforeFrame](World& world, int64_t frame) {
        if (inner) inner(world, frame);
        if (pending->empty()) return;
        game::UIController* ui = game::UIController::Instance();
        if (!ui || !ui->TopScreen()) return;
        for (const std::string& name : *pending) {
            if (auto type = game::UI_TYPES.Parse(name))
                game::UIController::ShowWindow(*type);
            else
                Log::Error("--open-screen: no screen type '{}' (one of {})", name, game::UI_TYPES.NameList());
        }
        pending->clear();
    };
}

}  // namespace

uint64_t HashWorld(const World& world) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (auto& o : world.Objects()) {
        h = Fnv(h, o->name.data(), o->name.size());
        const bool active = o->activeInHierarchy();
        h = Fnv(h, &active, sizeof active);
        glm::vec3 p = o->transform().Position();
        glm::quat q = o->transform().Rotation();
        h = Fnv(h, &p, sizeof p);
        h = Fnv(h, &q, sizeof q);
    }
    return h;
}

RunResult RunGame(const LaunchOptions& options, const HostHooks& callerHooks) {
    HostHooks hooks = callerHooks;
    if (!options.openScreens.empty()) hooks.beforeFrame = ScreenOpener(options, callerHooks);
    RunResult result;
    if (!options.dataDir.empty()) Paths::SetOverride(options.dataDir);
    OpenLog(options);

    std::string dataDir = Paths::DataDir();
    std::string error;
    if (!Paths::EnsureDir(dataDir, &error)) {
        result.exitCode = 1;
        result.message = "cannot use the data folder: " + error;
        return result;
    }
    std::unique_ptr<Prefs> prefs = Prefs::Open(dataDir);
    Prefs::SetGlobal(prefs.get());

    Random::InitState(
        options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));

    std::vector<std::string> roots = TemplateLibrary::DefaultSearchRoots();
    if (!options.assetsDir.empty()) roots.insert(roots.begin(), options.assetsDir);
    TemplateLibrary templates(roots);
    platform::Deployment::Current().Load(templates.Resolve("deployment.json").value_or(""),
                                         Paths::ConfigDir() + "/deployment.json", options.deployment);
    if (!templates.Resolve("scenes/" + options.scene + ".json")) {
        result.exitCode = 1;
        result.message = "there is no scene named '" + options.scene + "' (looked for scenes/" +
                         options.scene + ".json under " + roots.front() + ")";
        Prefs::SetGlobal(nullptr);
        return result;
    }

    // Declared outermost-first so they go in the right order: the world's objects before the
    // renderer, the renderer before the window that holds its OpenGL context.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    if (!options.headless) {
        std::string why;
        if (!Window::DisplayAvailable(&why)) {
            result.exitCode = 1;
            result.message = "no display to open the game window on (" + why + "); run with --headless";
            Prefs::SetGlobal(nullptr);
            return result;
        }
        WindowOptions wo;
        wo.width = options.width > 0 ? options.width : prefs->GetInt(WINDOW_WIDTH_KEY, wo.width);
        wo.height = options.height > 0 ? options.height : prefs->GetInt(WINDOW_HEIGHT_KEY, wo.height);
        std::string error;
        window = Window::Create(wo, &error);
        if (window) renderer = RenderSystem::CreateOpenGl(RenderOptions{}, &error);
        if (!window || !renderer) {
            result.exitCode = 1;
            result.message = "the game window could not be opened: " + error;
            renderer.reset();
            window.reset();
            Prefs::SetGlobal(nullptr);
            return result;
        }
    } else {
        renderer = RenderSystem::CreateNull();
    }
    // The debug panel (window only), declared after the renderer and the window so it goes first.
    ui::DebugOptions debugOptions;
    std::unique_ptr<ui::DebugPanelHost> debugPanel;
    if (window) {
        ui::AddEngineDebugOptions(debugOptions);
        game::AddJumpDebugOptions(debugOptions);
        std::string why;
        debugPanel = ui::DebugPanelHost::Create(*window, *renderer, debugOptions, &why);
        if (!debugPanel) Log::Warning("no debug panel: {}", why);
    }
    if (!options.screenshot.empty()) {
        if (renderer->Backend() == RenderBackend::Null)
            Log::Warning("--screenshot needs the window; a headless run draws nothing");
        else
            renderer->RequestScreenshot(options.screenshot, uint64_t(options.afterFrames));
    }

    {
        World world(&templates);
        game::RegisterGameComponents();
        game::ModuleOptions moduleOptions;
        moduleOptions.headless = options.headless;
        moduleOptions.seed = uint32_t(Random::Seed());
        game::GameModules modules(world, moduleOptions);
        world.AddModule(renderer.get());
        ui::UiRenderHook uiDrawing(world, modules.Ui(), *renderer);
        game::StartServices(world);
        // Unsaved settings are written when a frame ends with changes, when the game is paused and
        // when it quits, so a crash loses at most one frame of them.
        world.FrameEnded.Add([&] { prefs->FlushIfDirty(); });
        world.ApplicationPaused.Add([&](bool paused) {
            if (paused) prefs->FlushIfDirty();
        });
        world.LoadSceneAsync(options.scene);

        std::unique_ptr<game::AutoPlayer> bot;
        int levels = 0;
        if (!options.autoplay.empty()) {
            levels = std::atoi(options.autoplay.c_str());
            game::AutoPlayer::Options botOptions;
            botOptions.secondChanceShare = options.secondChanceShare;
            botOptions.fumbleShare = options.fumbleShare;
            botOptions.seed = Random::Seed();
            bot = std::make_unique<game::AutoPlayer>(levels, LoadRoutes(roots), botOptions);
        }
        if (window) {
            // "Move to the back" on the exit screen minimises the window.
            game::AppToBack::SetHandler([w = window.get()] { w->Minimize(); });
            result.framesRun = RunWindowed(world, modules.Ui(), *window, *renderer, options, hooks, bot.get());
            game::AppToBack::SetHandler({});
            if (options.width == 0) {
                prefs->SetInt(WINDOW_WIDTH_KEY, window->WindowedSize().x);
                prefs->SetInt(WINDOW_HEIGHT_KEY, window->WindowedSize().y);
            }
        } else if (bot) {
            // Every level ends by its time cap at the latest; the margin covers the result screens
            // and the second chances between.
            const auto frameCap = int64_t(double(levels) * (game::AutoPlayer::LEVEL_TIME_CAP_SECONDS + 30.0) /
                                          Time::VIRTUAL_FRAME_SECONDS);
            size_t printed = 0;
            int64_t i = 0;
            for (; i < frameCap && !bot->Done(); ++i) {
                Input::BeginFrame();
                if (hooks.beforeFrame) hooks.beforeFrame(world, i);
                bot->BeforeFrame(i == 0 ? 0.0f : Time::VIRTUAL_FRAME_SECONDS);
                PrintResults(*bot, printed);
                ui::FeedUiFromInput(world, modules.Ui());
                world.Frame(Time::VIRTUAL_FRAME_SECONDS);
            }
            if (!bot->Done()) Log::Warning("autoplay: stopped after {} frames with {} of {} levels played", i,
                                           bot->Results().size(), levels);
            result.framesRun = i;
        } else {
            const int64_t frames = options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES;
            for (int64_t i = 0; i < frames; ++i) {
                Input::BeginFrame();
                if (hooks.beforeFrame) hooks.beforeFrame(world, i);
                ui::FeedUiFromInput(world, modules.Ui());
                world.Frame(Time::VIRTUAL_FRAME_SECONDS);
            }
            result.framesRun = frames;
        }
        if (bot) {
            result.autoplaySummary = bot->SummaryJson();
            std::printf("%s\n", result.autoplaySummary.c_str());
            std::fflush(stdout);
        }
        result.stateHash = HashWorld(world);
        world.Quit();
        world.RemoveModule(renderer.get());
    }
    prefs->FlushIfDirty();
    Prefs::SetGlobal(nullptr);
    return result;
}

}  // namespace app
