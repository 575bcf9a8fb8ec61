/*
 * Writes the JSON of two small scenes from a test's step list, adds both to a template library,
 * loads the first into a world and lets the test advance that world frame by frame. SetUp puts
 * process-wide state such as time, prefs, game data and the network back to a known start, and
 * TearDown lets go of the world before the library it points to. Build has to run before the frame
 * helpers and StepAt, which use world without a check. A test may call TearDown and SetUp itself
 * to get several fresh runs in one body.
 */
#pragma once
// A small loading scene for the ads controller and its start-up steps, built as a scene of its
// own (so the steps can load and unload scenes): the controller with a list of steps given by
// the test, and optionally a screen manager with the consent screen, the warning banner, the
// build switches and the house-ad overlay. The platform stand-ins start fresh for every test.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/services/loading/LoadingOperation.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/consent/ConsentComponents.h"
#include "game/ui/consent/UiScreenHello.h"
#include "game/ui/consent/WarningHello.h"
#include "platform/Deployment.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/attribution/AttributionService.h"
#include "platform/localisation/Localization.h"
#include "platform/network/NetworkReachability.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/social/SocialService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

/// A step for the pipeline tests: records the frame its Load was called in, then finishes (or
/// fails) after a number of frames; 0 frames answers at once.
class ProbeStep : public LoadingOperation {
public:
    int frames = 0;
    bool fail = false;
    // Stays -1 until Load runs, so a step that was not reached differs from one loaded in frame 0.
    int64_t loadFrame = -1;

    std::string Description() const override { return "probe"; }
    float Delay() const override { return 0.0f; }
    // The routine finishes its own copy of the task while the caller holds the returned one, so
    // this relies on copies of a LoadingTask sharing one state.
    LoadingTask Load(ProgressCallback) override {
        loadFrame = int64_t(engine::Time::frameCount());
        // No routine starts here: the task handed back is already finished.
        if (frames == 0) return fail ? LoadingTask::Failed("probe failed at once") : LoadingTask::Completed();
        LoadingTask task;
        StartRoutine(Run(task));
        return task;
    }

private:
    // The task comes by value because the coroutine goes on after Load has returned; a reference
    // to Load's local would dangle at the next resume.
    engine::Routine Run(LoadingTask task) {
        // With frames = 3 the routine suspends three times and settles the task on the third
        // resume.
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        if (fail)
            task.Fail("probe failed later");
        else
            task.Complete();
    }
};

class AdsFixture : public ::testing::Test {
protected:
    // Both names serve twice: in the template path "scenes/<name>.json" and as the name a scene is
    // loaded by.
    static constexpr const char* LOADING_SCENE = "AdsTestLoading";
    static constexpr const char* GAME_SCENE = "AdsTestGame";

    // One child object of the controller. The fields text is pasted into the component's JSON
    // behind a comma, so it must be valid members without a leading comma; an empty string adds
    // nothing.
    struct Step {
        std::string type;
        std::string fields;  // extra JSON members, e.g. R"("frames": 3)"
    };

    void SetUp() override {
        // The component registry is shared by the whole process while SetUp runs once per test or
        // more, so registration is done on the first run alone.
        static bool registered = false;
        if (!registered) {
            RegisterGameComponents();
            RegisterConsentComponents();
            RegisterServiceComponents();
            engine::ComponentRegistry::Get()
                .Register<ProbeStep>("ProbeStep")
                .Field("frames", &ProbeStep::frames)
                .Field("fail", &ProbeStep::fail);
            registered = true;
        }
        engine::Log::SetEnabled(true);
        engine::Log::SetConsoleOutput(false);
        engine::Time::Reset();
        engine::Screen::SetDrawableSize(1080, 1920);
        engine::ui::UiScreen::SetSize(1080, 1920);
        prefs = engine::Prefs::Open(dir / "prefs");
        // The global is a plain pointer to an object the fixture owns; TearDown clears it before a
        // later SetUp or the fixture's end frees that object.
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        // dir lives as long as the fixture, so a second SetUp in one test would otherwise find the
        // events of the run before.
        std::filesystem::remove(dir / platform::AnalyticsServices::FILE_NAME);
        platform::AnalyticsServices::Open(dir.Path());
        platform::Localization::SetLanguage("en");
        platform::Deployment::Current() = platform::Deployment{};
        platform::NetworkReachability::Reset();
        platform::SocialService::Get().ResetForTests();
        platform::AttributionService::Get().ResetForTests();
        platform::LocalNotifications::ResetForTests();
        AdsController::ResetForTests();
        UiScreenHello::OnConsentDialogShownEvent.Clear();
    }
    void TearDown() override {
        // world is null when a test tears down before its first Build. The world was given raw
        // pointers to ui and library, so the module comes out first and the library is freed last.
        if (world) world->RemoveModule(&ui);
        world.reset();
        library.reset();
        AdsController::ResetForTests();
        UiScreenHello::OnConsentDialogShownEvent.Clear();
        platform::SocialService::Get().ResetForTests();
        platform::NetworkReachability::Reset();
        NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetConsoleOutput(true);
    }

    NSGameData::GameData& Data() { return NSGameData::GameData::Instance(); }
    platform::ads::HouseAdNetwork& Network() { return platform::ads::HouseAdNetwork::Get(); }

    /// Builds and loads the loading scene: the controller with these steps (objects named
    /// Step0, Step1, ...); withGame adds the screen manager (consent screen only), the warning
    /// banner, the build switches and the house-ad overlay. The scene GAME_SCENE is available
    /// for a GameLoadingOperation step.
    void Build(const std::vector<Step>& steps, bool withGame = true) {
        library = std::make_unique<engine::TemplateLibrary>(engine::TemplateLibrary::DefaultSearchRoots());
        std::string list, children;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string name = "Step" + std::to_string(i);
            // Two steps give "AdsController/Step0","AdsController/Step1": paths to the child
            // objects built next, which the controller's list refers to.
            list += (i ? "," : "") + ("\"AdsController/" + name + "\"");
            // A step {"ProbeStep", "\"frames\": 3"} becomes an object Step0 whose component reads
            // {"type":"ProbeStep","frames": 3}.
            children +=
                (i ? "," : "") + ("{\"name\":\"" + name + "\",\"components\":[{\"type\":\"" + steps[i].type +
                                  "\"" + (steps[i].fields.empty() ? "" : "," + steps[i].fields) + "}]}");
        }
        // With an empty step list children is still empty, and a leading comma would break the
        // JSON array. Both branches add the Attribution object.
        if (withGame)
            children += std::string(children.empty() ? "" : ",") +
                        R"({"name":"HouseAdOverlay","template":"ui/HouseAdOverlay.json"},
                                     {"name":"Attribution","components":[{"type":"AttributionStartup"}]})";
        else
            children += std::string(children.empty() ? "" : ",") +
                        R"({"name":"Attribution","components":[{"type":"AttributionStartup"}]})";
        // A second root keeps paths rooted at the objects' names, as in the real loading scene.
        std::string game = R"(,{"name":"SceneInfo"})";
        if (withGame)
            game += R"(,{"name":"GameSettings","template":"data/GameSettings.json"},
            {"name":"UIController","components":[
              {"type":"UISettings","screensPrefabs":[{"screenType":"GdprScreen","screenPrefab":"ui/GdprScreen.json"}]},
              {"type":"UIController","screensRoot":"UI/UIRoot/ScreensRoot","_uiSettings":"UIController"}]},
            {"name":"UI","components":[{"type":"Canvas","sortOrder":10}],"children":[
              {"name":"UIRoot","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
                "sizeDelta":[0,0]}],"children":[
                {"name":"ScreensRoot","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
                  "sizeDelta":[0,0]}]}]}]},
            {"name":"Banner","template":"ui/WarningBanner.json"})";
        const std::string scene = R"({"objects":[{"name":"AdsController","components":[
            {"type":"AdsController","iLoadingOperations":[)" +
                                  list + R"(]}],"children":[)" + children + "]}" + game + "]}";
        // A failed ASSERT leaves Build but not the test that called it, so controller may still be
        // unset afterwards. The scene text is printed because it was put together from pieces.
        ASSERT_TRUE(library->AddFromJson(std::string("scenes/") + LOADING_SCENE + ".json", scene))
            << scene << "\n"
            << LastError();
        ASSERT_TRUE(library->AddFromJson(std::string("scenes/") + GAME_SCENE + ".json",
                                         R"({"objects":[{"name":"GameRoot"}]})"));
        // Loading the template by hand first makes a mistake in the scene show up here with its
        // log message, before any world exists.
        ASSERT_NE(library->Load(std::string("scenes/") + LOADING_SCENE + ".json"), nullptr) << LastError();
        world = std::make_unique<engine::World>(library.get());
        world->AddModule(&ui);
        world->LoadSceneAsync(LOADING_SCENE);
        // The load is asynchronous; one frame is enough for the scene's objects to exist, and the
        // steps may already have begun by then.
        Frames(1);
        controller = AdsController::Instance();
        // The world is searched because Instance() also answers with a detached controller when no
        // scene holds one, so a non-null controller would prove nothing.
        ASSERT_NE(world->FindObjectOfType<AdsController>(), nullptr);
    }

    // Gives the last entry the recorder finds at Warning level, or an empty string when there is
    // none.
    std::string LastError() const {
        auto errors = log.Find(engine::LogLevel::Warning, {});
        return errors.empty() ? std::string() : errors.back();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    }
    /// Runs frames until the condition holds (at most limitSeconds); returns the seconds it took.
    double RunUntil(const std::function<bool()>& done, double limitSeconds = 60.0) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        // Running into the limit is not reported; callers check the condition again afterwards.
        const double start = engine::Time::realtimeSinceStartup();
        while (!done() && engine::Time::realtimeSinceStartup() - start < limitSeconds) Frames(1);
        return engine::Time::realtimeSinceStartup() - start;
    }
    void RunSeconds(double seconds) {
        // The 1e-6 keeps rounding in the summed frame times from adding a frame: at 1.9999999 of
        // 2.0 seconds the loop stops.
        const double start = engine::Time::realtimeSinceStartup();
        while (engine::Time::realtimeSinceStartup() - start < seconds - 1e-6) Frames(1);
    }
    template <typename T>
    T* StepAt(size_t index) {
        // Null both when there is no such step object and when it lacks a component of type T.
        engine::GameObject* o = world->Find("Step" + std::to_string(index));
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool GdprShown() const {
        // Without a UIController, as in a Build with withGame off, the answer is false rather than
        // a crash.
        UIController* ui = UIController::Instance();
        UIScreen* s = ui ? ui->Instantiated(EUIType::GdprScreen) : nullptr;
        return s && s->IsShown();
    }
    bool BannerShown() const {
        WarningHello* b = WarningHello::Instance();
        return b && b->IsShown();
    }
    std::string AnalyticsFile() {
        // Events may still be buffered, so they are flushed before the file is read.
        platform::AnalyticsServices::FlushAll();
        return ReadWholeFile(platform::AnalyticsServices::FilePath());
    }

    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    // Declared before world, so that even without TearDown the world that points to it is
    // destroyed first.
    std::unique_ptr<engine::TemplateLibrary> library;
    std::unique_ptr<engine::World> world;
    // Declared after world and so destroyed before it; this is why TearDown takes it out of the
    // world explicitly.
    engine::ui::UiModule ui;
    // Set by Build and owned by the scene, so it may be used only until the world goes.
    AdsController* controller = nullptr;
    LogRecorder log;
};

}  // namespace game::test
