/*
 * Builds a scene from JSON text on top of the level fixture and drives its menu screens by object
 * path. Start writes the player settings, puts the optional GameSettings object and the screen
 * table into the scene, adds the templates and runs one frame, after which the main menu is on
 * top. It then leaves the controller, the session and the menu in the three pointers that the
 * tests and helpers use, so it has to run before them. Find, Get and Tap build on each other: a
 * path becomes an object, then a component, then a click. Stored reads the preferences and not the
 * live data, which lets a test tell saved from merely changed.
 */
#pragma once
// The small game scene of the level tests with the screen manager on top, showing the shipped
// main menu and map templates. The shop and rate screens are stand-ins that only count showings.

#include "game/levels/LevelFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/GameSetup.h"
#include "game/core/StateGameManager.h"
#include "game/data/PlayersSettings.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UIController.h"
#include "game/ui/menu/MainMenuComponents.h"
#include "game/ui/menu/UiScreenMain.h"
#include "platform/localisation/Localization.h"

#include <nlohmann/json.hpp>

namespace game::test {

// Adds nothing to UIScreen; it exists so that a concrete type can be registered under the name
// used in the templates.
class StandInScreen : public UIScreen {};

class MenuFixture : public LevelFixture {
protected:
    struct Options {
        glm::ivec2 screen{1080, 1920};
        /// GameSettings::vipModeEnabled; nullopt: no GameSettings in the scene.
        std::optional<bool> vipBuild = true;
    };

    void Start(const Options& options) {
        // Registration is done once per process, while Start runs for each test and several times
        // in some.
        static bool registered = false;
        if (!registered) {
            RegisterGameComponents();
            RegisterMainMenuComponents();
            RegisterScreen<StandInScreen>("StandInScreen");
            registered = true;
        }
        engine::Screen::SetDrawableSize(options.screen.x, options.screen.y);
        WriteFile("data/PlayersSettings.json", ReadWholeFile(Asset("data/PlayersSettings.json")));
        // Drops the settings shared so far, so the file just written is not hidden by those of an
        // earlier test.
        PlayersSettings::ResetSharedForTests();
        // The text starts with a comma because it is appended after the UI object in the scene's
        // list. With no value it is empty and the object does not exist.
        const std::string settings =
            options.vipBuild
                ? fmt::format(
                      R"(,{{"name":"Settings","components":[{{"type":"GameSettings","vipModeEnabled":{}}}]}})",
                      *options.vipBuild ? "true" : "false")
                : "";
        // Doubled braces are literal braces to fmt; the single pair at the end takes the settings
        // text.
        Build(fmt::format(R"(,{{"name":"UI","components":[
              {{"type":"UISettings","hudPrefab":"ui/Hud.json","screensPrefabs":[
                {{"screenType":"MainMenuScreen","screenPrefab":"ui/MainMenuScreen.json"}},
                {{"screenType":"MapScreen","screenPrefab":"ui/MapScreen.json"}},
                {{"screenType":"ShopScreen","screenPrefab":"ui/ShopScreen.json"}},
                {{"screenType":"RateUsScreen","screenPrefab":"ui/RateUsScreen.json"}}]}},
              {{"type":"UIController","screensRoot":"UI/Screens","hudRoot":"UI/Hud","waitingRoot":"UI",
                "_uiSettings":"UI","gamePlay":"GameController","_stateGameManager":"Session"}}],
              "children":[{{"name":"Hud"}},{{"name":"Screens"}}]}}{})",
                          settings),
              [&] {
                  Add("ui/MainMenuScreen.json", ReadWholeFile(Asset("ui/MainMenuScreen.json")));
                  Add("ui/MapScreen.json", ReadWholeFile(Asset("ui/MapScreen.json")));
                  // The HUD's file is named Hud.json, as the table above says, while the other two
                  // files are named after their screen type.
                  for (const char* type : {"ShopScreen", "RateUsScreen", "GamePlayHUD"})
                      Add(fmt::format("ui/{}.json", type == std::string("GamePlayHUD") ? "Hud" : type),
                          fmt::format(
                              R"({{"name":"{0}","components":[{{"type":"StandInScreen","screenType":"{0}",
                              "rootView":"View"}}],"children":[{{"name":"View"}}]}})",
                              type));
              });
        engine::Log::SetEnabled(true);  // the in-room controller switched it off
        platform::Localization::SetLanguage("en");
        ui = UIController::Instance();
        session = StateGameManager::Instance();
        ASSERT_NE(ui, nullptr);
        // The main menu appears during the first frame, so `menu` can only be taken after it.
        Frames(1);
        menu = dynamic_cast<UiScreenMain*>(ui->TopScreen());
        ASSERT_NE(menu, nullptr) << "the first session record shows the main menu";
    }
    void Start() { Start(Options{}); }

    static std::string Asset(const std::string& relative) {
        return std::string(HF_SOURCE_ASSETS_DIR) + "/" + relative;
    }

    /// An object of a screen by its path below the screen's root.
    static engine::GameObject* Find(UIScreen* screen, const std::string& path) {
        // A null screen or a wrong path fails the test with the path in the message and yields
        // null, which Get passes on.
        engine::Transform* t = screen ? screen->gameObject().transform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    template <typename T>
    static T* Get(UIScreen* screen, const std::string& path) {
        engine::GameObject* o = Find(screen, path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    /// Clicks the Button at a path, as a tap on it would.
    static void Tap(UIScreen* screen, const std::string& path) {
        auto* button = Get<engine::ui::Button>(screen, path);
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose a frame to
    // floating-point error.
    void Seconds(double seconds) { Frames(int(seconds / DT + 0.5)); }

    /// The saved document as the store holds it.
    nlohmann::json Stored() const {
        // With nothing saved yet the default text parses to a JSON null and not to a parse error.
        return nlohmann::json::parse(prefs->GetString(NSGameData::GameData::SAVE_KEY, "null"));
    }
    // Reserved6 stands for an empty stack.
    EUIType Top() const { return ui->TopScreen() ? ui->TopScreen()->ScreenType() : EUIType::Reserved6; }

    UIController* ui = nullptr;
    StateGameManager* session = nullptr;
    UiScreenMain* menu = nullptr;
};

}  // namespace game::test
