#include "app/GameHost.h"

#include "app/FrameStats.h"
#include "app/WindowFrameSource.h"

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFlusher.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/DebugOptions.h"
#include "engine/ui/DebugPanelHost.h"
#include "engine/ui/EngineDebugOptions.h"
#include "engine/ui/FrameLoop.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderHook.h"
#include "engine/window/Window.h"
#include "game/GameSetup.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/JumpDebugOptions.h"
#include "game/data/GameData.h"
#include "game/debug/SlowMotion.h"
#include "game/services/loading/GameLoadingOperation.h"
#include "game/services/loading/GameUnLoadingOperation.h"
#include "game/ui/UIController.h"
#include "game/ui/consent/AppToBack.h"
#include "game/ui/debug/SROptions.h"
#include "game/ui/settings/GameOptions.h"
#include "platform/Deployment.h"
#include "platform/localisation/Localization.h"

#include <fmt/ranges.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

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

// Every level ends by its time cap at the latest; the margin covers the result screens and the
// second chances between.
int64_t BotFrameCap(int levels) {
    return int64_t(double(levels) * (game::AutoPlayer::LEVEL_TIME_CAP_SECONDS + 30.0) /
                   Time::VIRTUAL_FRAME_SECONDS);
}

// Runs the frames of the run. The window runs on the real clock until it closes, the frame count
// is reached or a requested screenshot is written; headless runs the frame count (600 by default)
// on the virtual clock. With a bot the run ends once the bot is done, every frame is one virtual
// frame long (its routes are proven on that clock) and headless the frame count gives way to a cap
// from the number of levels.
int64_t RunFrames(World& world, ui::UiModule& uiModule, Window* window, RenderSystem& renderer,
                  const LaunchOptions& options, const HostHooks& hooks, game::AutoPlayer* bot, int levels) {
    ui::FrameLoop::Options loopOptions;
    if (window) {
        loopOptions.clock =
            bot || hooks.virtualClock ? ui::FrameLoop::Clock::Virtual : ui::FrameLoop::Clock::Real;
        loopOptions.frameLimit = options.frames;
    } else {
        loopOptions.frameLimit =
            bot ? BotFrameCap(levels) : (options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES);
    }
    std::optional<WindowFrameSource> windowSource;
    if (window) windowSource.emplace(*window);
    ui::FrameLoop loop(world, uiModule, loopOptions, windowSource ? &*windowSource : nullptr);

    if (hooks.beforeFrame) loop.AddInputStep([&](int64_t frame) { hooks.beforeFrame(world, frame); });
    size_t printed = 0;
    if (bot) {
        bot->PlayIn(loop);
        loop.AddInputStep([&](int64_t) { PrintResults(*bot, printed); });
    }
    // Only the window draws: a headless run has no screenshot to wait for.
    bool screenshotDone = false;
    const ListenerId screenshotListener =
        renderer.ScreenshotWritten.Add([&](const std::string& path, bool ok) {
            screenshotDone = true;
            if (ok)
                Log::Info("screenshot written to {}", path);
            else
                Log::Error("the screenshot could not be written to {}", path);
        });
    if (window && !options.screenshot.empty() && options.frames < 0)
        loop.AddStopCondition([&] { return screenshotDone; });

    const int64_t frames = loop.Run();
    renderer.ScreenshotWritten.Remove(screenshotListener);
    if (bot && !window && !bot->Done())
        Log::Warning("autoplay: stopped after {} frames with {} of {} levels played", frames,
                     bot->Results().size(), levels);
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

// The terminal shows warnings and errors (info lines too with --verbose, nothing with --quiet);
// the log file gets every line.
void OpenLog(const LaunchOptions& options) {
    Log::SetConsoleOutput(!options.quiet);
    Log::SetConsoleMinimumLevel(options.verbose ? LogLevel::Log : LogLevel::Warning);
    std::string dir = Paths::StateDir();
    std::string error;
    if (Paths::EnsureDir(dir, &error))
        Log::OpenFile(dir + "/houseflip.log");
    else
        Log::Warning("no log file: {}", error);
}

// The recorded tap routes, looked up beside the asset folders (in the source tree) or in their
// routes/ (an install): the rooms' planned routes (written by hf-rooms) and the level checker's
// proven ones, which win where both name a level.
game::AutoPlayer::Routes LoadRoutes(const std::vector<std::string>& roots) {
    game::AutoPlayer::Routes routes;
    bool found = false;
    for (const char* file : {"tools/rooms/planned-routes.json", "tools/levelcheck/proven-routes.json"}) {
        for (const std::string& root : roots) {
            // The source tree's routes beside the assets, else the install's share/houseflip/routes/.
            const std::filesystem::path beside = std::filesystem::path(root).parent_path() / file;
            FileText::Result text = FileText::Read(beside.string());
            if (text.status == FileText::Status::Missing)
                text = FileText::Read(
                    (std::filesystem::path(root) / "routes" / std::filesystem::path(file).filename())
                        .string());
            if (text.status == FileText::Status::Missing) continue;
            if (!text) Log::Error("autoplay: {}; its routes are not used", text.error);
            for (auto& [key, route] : game::AutoPlayer::ParseRoutes(text.text)) routes[key] = route;
            found = true;
            break;
        }
    }
    if (!found) Log::Warning("autoplay: no routes file found; the bot taps whenever the bottle rests");
    return routes;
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

// The icon the install puts in the hicolor theme (or the build drew), for the window itself.
void LoadWindowIcon(WindowOptions& options) {
    constexpr const char* ICON = "hicolor/64x64/apps/" HF_DESKTOP_ID ".png";
    const std::string installed = Paths::InstalledAssetsDir();
    const std::filesystem::path file = installed.empty()
                                           ? std::filesystem::path(HF_BUILD_ICONS_DIR) / ICON
                                           : std::filesystem::path(installed).parent_path() / "icons" / ICON;
    std::string error;
    if (std::optional<RgbaImage> icon = RgbaImage::ReadPng(file.string(), &error);
        icon && icon->width == icon->height) {
        options.iconSize = icon->width;
        options.iconRgba = std::move(icon->rgba);
    } else {
        Log::Info("the window keeps the desktop's icon: {}",
                  error.empty() ? "the icon is not square" : error);
    }
}

// Empty when the scene (and, for the loading scene, the game scene after it) loads; else what is
// wrong, naming the files.
std::string SceneFault(TemplateLibrary& templates, const std::string& scene) {
    std::vector<std::string> scenes{scene};
    if (scene == game::GameUnLoadingOperation::LOADING_SCENE)
        scenes.emplace_back(game::GameLoadingOperation::GAME_SCENE);
    for (const std::string& name : scenes) {
        const std::string path = "scenes/" + name + ".json";
        if (templates.Load(path)) continue;
        std::string why = "the scene '" + name + "' cannot be loaded";
        if (!templates.Resolve(path)) return why + " (there is no " + path + ")";
        // Not cached on failure, so this reads it again for the reasons (the log has them too).
        for (const std::string& error : templates.LoadFile(path).errors) why += "\n  " + error;
        return why;
    }
    return {};
}

// --render-scale for this run, else the stored setting (0 or none: chosen from the frame time). A
// screenshot draws at full resolution unless told otherwise, so its picture does not depend on how
// fast the machine is.
void ChooseRenderScale(RenderSystem& renderer, const LaunchOptions& options, const Prefs& prefs) {
    float scale = options.screenshot.empty() ? prefs.GetFloat(RenderSystem::RENDER_SCALE_PREF, 0.0f) : 1.0f;
    if (options.renderScale) {
        scale = *options.renderScale;
    } else if (scale != 0.0f && !(scale >= RenderSystem::MIN_RENDER_SCALE && scale <= 1.0f)) {
        Log::Warning("settings: {} is {}, not 0 (automatic) or {}..1; choosing it automatically",
                     RenderSystem::RENDER_SCALE_PREF, scale, RenderSystem::MIN_RENDER_SCALE);
        scale = 0.0f;
    }
    if (scale == 0.0f)
        renderer.SetAutoRenderScale();
    else
        renderer.SetRenderScale(scale);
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
    if (!options.restoreSave.empty()) {
        if (std::string problem = game::NSGameData::GameData::RestoreSetAside(*prefs, options.restoreSave);
            !problem.empty()) {
            result.exitCode = 1;
            result.message = problem;
            Prefs::SetGlobal(nullptr);
            return result;
        }
    }

    Random::InitState(
        options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));

    // Every asset (templates, data, sounds, localisation) is looked up under the same roots, for
    // this run only (a test process runs several).
    Paths::SetAssetsOverride(options.assetsDir);
    struct AssetsOverrideScope {
        ~AssetsOverrideScope() { Paths::SetAssetsOverride(""); }
    } assetsOverrideScope;
    platform::Localization::LoadFrom({});  // read again: an earlier run may have had other roots
    std::vector<std::string> roots = TemplateLibrary::DefaultSearchRoots();
    Log::Info("assets from {}", fmt::join(roots, ", then "));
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

    // A scene that does not load (a truncated or garbled scene or template it holds) would run an
    // empty world: check the first scene, and the game scene the loading screen leads into, now.
    game::RegisterGameComponents();
    if (std::string why = SceneFault(templates, options.scene); !why.empty()) {
        result.exitCode = 1;
        result.message = why;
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
        LoadWindowIcon(wo);
        // Fullscreen as the player last left it (F11 or the settings page); --size asks for a window.
        wo.fullscreen = options.width == 0 && game::GameOptions::Fullscreen();
        std::string error;
        window = Window::Create(wo, &error);
        if (window) window->FullscreenChanged.Add([](bool on) { game::GameOptions::SetFullscreen(on); });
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
        game::SlowMotion::AddDebugOption(debugOptions);
        game::SROptions::Current().AddTo(debugOptions);
        std::string why;
        debugPanel = ui::DebugPanelHost::Create(*window, *renderer, debugOptions, &why);
        if (!debugPanel) Log::Warning("no debug panel: {}", why);
    }
    if (window) ChooseRenderScale(*renderer, options, *prefs);
    if (!options.screenshot.empty()) {
        if (renderer->Backend() == RenderBackend::Null)
            Log::Warning("--screenshot needs the window; a headless run draws nothing");
        else
            renderer->RequestScreenshot(options.screenshot, uint64_t(options.afterFrames));
    }

    FrameStats frameStats;
    if (options.stats) {
        renderer->SetCountFragments(true);
        hooks.beforeFrame = [&frameStats, &renderer, &window, inner = hooks.beforeFrame](World& world,
                                                                                         int64_t frame) {
            frameStats.FrameStarted(world, renderer->Stats(), window ? window->LastPaceWaitSeconds() : 0.0);
            if (inner) inner(world, frame);
        };
    }

    PrefsFlusher prefsFlusher(*prefs, PrefsFlusher::Mode::OnWriterThread);
    {
        World world(&templates);
        game::ModuleOptions moduleOptions;
        moduleOptions.headless = options.headless;
        moduleOptions.seed = uint32_t(Random::Seed());
        game::GameModules modules(world, moduleOptions);
        world.AddModule(renderer.get());
        // Headless, nothing shows the UI: it is not built every frame for nobody.
        ui::UiRenderHook uiDrawing(world, modules.Ui(), *renderer,
                                   ui::UiRenderHook::Drawing::WhenPixelsAreDrawn);
        game::StartServices(world);
        // Unsaved settings are written when a frame ends with changes, when the game is paused and
        // when it quits, so a crash loses at most one frame of them. A failing save (a full disk)
        // waits longer after each failure instead of trying every frame. The disk work is done on
        // the flusher's writer thread, so no frame waits for it.
        world.FrameEnded.Add([&] { prefsFlusher.FlushIfDue(Time::realtimeSinceStartup()); });
        world.ApplicationPaused.Add([&](bool paused) {
            if (paused) prefsFlusher.FlushNow(Time::realtimeSinceStartup());
        });
        world.LoadSceneAsync(options.scene);

        std::unique_ptr<game::AutoPlayer> bot;
        int levels = 0;
        if (!options.autoplay.empty()) {
            levels = std::atoi(options.autoplay.c_str());
            game::AutoPlayer::Options botOptions;
            botOptions.secondChanceShare = options.secondChanceShare;
            botOptions.fumbleShare = options.fumbleShare;
            botOptions.acceptConsent = options.acceptConsent;
            botOptions.seed = Random::Seed();
            bot = std::make_unique<game::AutoPlayer>(levels, LoadRoutes(roots), botOptions);
        }
        // "Move to the back" on the exit screen minimises the window.
        if (window) game::AppToBack::SetHandler([w = window.get()] { w->Minimize(); });
        result.framesRun =
            RunFrames(world, modules.Ui(), window.get(), *renderer, options, hooks, bot.get(), levels);
        if (window) {
            game::AppToBack::SetHandler({});
            if (options.width == 0) {
                prefs->SetInt(WINDOW_WIDTH_KEY, window->WindowedSize().x);
                prefs->SetInt(WINDOW_HEIGHT_KEY, window->WindowedSize().y);
            }
        }
        if (bot) {
            result.autoplaySummary = bot->SummaryJson();
            std::printf("%s\n", result.autoplaySummary.c_str());
            std::fflush(stdout);
        }
        if (options.stats) {
            std::fputs(frameStats.Summary().c_str(), stdout);
            std::fflush(stdout);
        }
        result.stateHash = HashWorld(world);
        world.Quit();
        world.RemoveModule(renderer.get());
    }
    prefsFlusher.Finish(Time::realtimeSinceStartup());
    Prefs::SetGlobal(nullptr);
    return result;
}

}  // namespace app
