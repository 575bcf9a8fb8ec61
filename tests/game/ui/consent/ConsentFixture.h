/*
 * Gives each test a clean process state and then, on request, a running scene. SetUp resets time,
 * input, preferences, game data and language and diverts opened links into a list, but creates no
 * world. A test calls Build once it has chosen size or language; Build loads the scene, runs a
 * frame and fetches the controller. The lookup, tap and back key helpers rely on that having
 * happened. TearDown releases the world first and then undoes the global settings.
 */
#pragma once
// A small game scene for the consent, rate, pause, exit and settings screens, built from their
// real templates: a UI canvas whose UIRoot holds the screens, the screen manager with a table of
// those five screens, and the warning banner above the interface (its uiRoot left unset, as the
// banner finds UIRoot itself). Taps go through the UI's pointer routing at the widgets' centres.

#include "GameTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "engine/window/Input.h"
#include "engine/window/OpenUrl.h"
#include "game/GameSetup.h"
#include "game/data/GameData.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/consent/ConsentComponents.h"
#include "game/ui/consent/WarningHello.h"
#include "platform/Deployment.h"
#include "platform/localisation/Localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {

class ConsentFixture : public ::testing::Test {
protected:
    static constexpr const char* SCENE = "scenes/ConsentTestScene.json";
    static constexpr const char* STORE = "https://store.example.org/houseflip";
    static constexpr const char* PRIVACY = "https://houseflip.example.org/privacy-test";

    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            RegisterGameComponents();
            RegisterConsentComponents();
            registered = true;
        }
        engine::Log::SetConsoleOutput(true);
        engine::Time::Reset();
        // The drawable and the UI keep separate sizes; they are set together so that layout and
        // screen agree.
        engine::Screen::SetDrawableSize(1080, 1920);
        engine::ui::UiScreen::SetSize(1080, 1920);
        engine::Input::Reset();
        // Preferences live in this test's scratch folder and become global before the game data is
        // reset. TearDown goes the other way round: it resets the data while they are still in
        // place, then clears the global pointer.
        prefs = engine::Prefs::Open(dir / "prefs");
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        platform::Localization::SetLanguage("en");
        platform::Deployment::Current().Set(platform::Deployment::STORE_PAGE_URL, STORE);
        platform::Deployment::Current().Set(platform::Deployment::PRIVACY_POLICY_URL, PRIVACY);
        // Records the address and reports success, so no browser starts. The lambda holds this
        // fixture, which is why TearDown must replace it before the object goes away.
        engine::OpenUrl::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The module is a member of the fixture and the world has only its address, so it is
        // detached first. The world is null when a test never called Build.
        if (world) world->RemoveModule(&ui);
        world.reset();
        // Released after the world, which was constructed with a raw pointer to this library.
        library.reset();
        NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        engine::OpenUrl::SetOpener({});
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetConsoleOutput(true);
    }

    NSGameData::GameData& Data() { return NSGameData::GameData::Instance(); }

    /// The scene; with a banner unless told otherwise.
    void Build(bool withBanner = true) {
        library = std::make_unique<engine::TemplateLibrary>();
        // The leading comma makes the banner a second child of UI, next to UIRoot and after it. An
        // empty string leaves UIRoot as the sole child.
        const std::string banner =
            withBanner ? R"(,{"name":"Banner","template":"ui/WarningBanner.json"})" : "";
        ASSERT_TRUE(library->AddFromJson(SCENE, R"({"objects":[
            {"name":"UIController","components":[
              {"type":"UISettings","screensPrefabs":[
                {"screenType":"GdprScreen","screenPrefab":"ui/GdprScreen.json"},
                {"screenType":"RateUsScreen","screenPrefab":"ui/RateUsScreen.json"},
                {"screenType":"PauseScreen","screenPrefab":"ui/PauseScreen.json"},
                {"screenType":"ExitScreen","screenPrefab":"ui/ExitScreen.json"},
                {"screenType":"OptionsScreen","screenPrefab":"ui/OptionsScreen.json"}]},
              {"type":"UIController","screensRoot":"UI/UIRoot/ScreensRoot","_uiSettings":"UIController"}]},
            {"name":"UI","components":[{"type":"Canvas","sortOrder":10}],"children":[
              {"name":"UIRoot","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
                "sizeDelta":[0,0]}],"children":[
                {"name":"ScreensRoot","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
                  "sizeDelta":[0,0]}]}]})" + banner +
                                                    "]}]}"));
        world = std::make_unique<engine::World>(library.get());
        world->AddModule(&ui);
        ASSERT_NE(world->Instantiate(SCENE), nullptr);
        Frames(1);
        controller = UIController::Instance();
        ASSERT_NE(controller, nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    }

    /// The object at a '/'-path below a root object.
    static engine::GameObject* At(engine::GameObject* root, const std::string& path) {
        // Walks one name per step: for "Welcome/Body" the first slash is at 7, so the name is
        // "Welcome" and the search goes on at 8. An empty path gives the root itself, and a name
        // that isn't found gives null. If several children share a name, the last one wins.
        engine::GameObject* o = root;
        size_t start = 0;
        while (o && start < path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            const std::string name = path.substr(start, slash - start);
            engine::GameObject* next = nullptr;
            for (engine::Transform* child : o->transform().Children())
                if (child->gameObject().name == name) next = &child->gameObject();
            o = next;
            start = slash + 1;
        }
        return o;
    }
    template <typename T>
    static T* Get(engine::GameObject* root, const std::string& path) {
        // Null means either that the path leads nowhere or that the object there has no such
        // component.
        engine::GameObject* o = At(root, path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    /// A tap at the centre of an object's rectangle, routed like the player's.
    void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto* rect = target->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << target->name;
        // Measured once, before the press, so the release lands on the same point even if the
        // widget moves in between. A rectangle at x 100 with width 80 is tapped at 140.
        const engine::ui::UiRect r = rect->ScreenRect();
        engine::ui::PointerState p;
        p.position = {r.x + r.width / 2, r.y + r.height / 2};
        p.down = p.held = true;
        ui.DispatchPointer(*world, p);
        // A frame runs between press and release, so the two reach the UI as separate steps, as in
        // a real tap.
        Frames(1);
        p.down = p.held = false;
        p.up = true;
        ui.DispatchPointer(*world, p);
        Frames(1);
    }
    void PressBack() {
        engine::Input::BeginFrame();
        engine::Input::InjectBack();
        Frames(1);
        engine::Input::BeginFrame();
    }

    EUIType Top() const {
        return controller->TopScreen() ? controller->TopScreen()->ScreenType() : EUIType::Reserved6;
    }
    // False both for a screen that was never created and for one that exists but is hidden.
    bool Shown(EUIType type) const {
        UIScreen* s = controller->Instantiated(type);
        return s && s->IsShown();
    }

    // Declared before prefs so that it is destroyed after them, as members go in reverse order.
    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::TemplateLibrary> library;
    std::unique_ptr<engine::World> world;
    engine::ui::UiModule ui;
    // Not owned, and null until Build succeeds; Top and Shown must not be called earlier.
    UIController* controller = nullptr;
    std::vector<std::string> opened;
};

}  // namespace game::test
