#pragma once
// The screen manager of the game scene. It keeps a stack of the screens that were opened and
// shows only the top one; it follows the session (the main menu on entering the menu, the HUD
// during play, the level's result half a second after a level ends); it hands the back key
// (Escape) to the top screen (UIScreen::OnBackKey); it shows the HUD and a waiting overlay
// outside the stack; it opens the consent screen when the ads controller asks for it
// (AdsController::ConsentScreenRequested).
//
// Pause: the HUD's pause button, the P key and a controller's Start button open the pause screen
// during play (PauseGame), and so does the window losing focus or being minimised while the
// player's setting asks for it (GameOptions::PauseOnFocusLoss). Opened by a key, its "Resume"
// takes the keyboard focus at once. P and Start close it again; the
// back key follows the screens' own rules (the pause screen stays). A tap without a place (the
// space bar, a controller's A) that no focused button takes reaches the play area while no screen
// covers it (during play, or on the main menu), or the top screen's tap-anywhere area.
//
// Keyboard and controller focus (engine::ui::FocusNavigator) moves over the controls of the top
// screen and of the consent banner, or of the house advert while it plays; a screen's
// defaultFocus is where it starts. During play nothing takes part (the space bar kicks, P pauses).
//
// Screens are made from the templates of the screen table the first time their type is asked
// for and then kept (hidden between showings) for the rest of the scene. The static operations
// do nothing (ShowWindow returns nullptr) while no manager exists.
// The scene must create GameController and StateGameManager before this component.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Subject.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ui/EUIType.h"

#include <map>
#include <vector>

namespace game {

class GameController;
class StateGameManager;
class UIScreen;
class UISettings;

class UIController : public engine::Component {
public:
    engine::Ref<engine::GameObject> screensRoot;
    engine::Ref<engine::GameObject> hudRoot;
    engine::Ref<engine::GameObject> waitingRoot;
    engine::Ref<UISettings> _uiSettings;
    engine::Ref<GameController> gamePlay;
    engine::Ref<StateGameManager> _stateGameManager;

    static UIController* Instance() { return _instance; }

    /// Opens the screen of a type on top (hiding the one below); nullptr, and nothing changed,
    /// when the type has no row or template.
    static UIScreen* ShowWindow(EUIType screenType);
    /// Whether the screen table names a template for the type (loadable or not).
    static bool HasScreenTemplate(EUIType screenType);
    /// Hides the top screen and shows the one below it.
    static void Return();
    /// Hides and removes the first stacked screen of a type; the one below is not shown.
    static void HideWindow(EUIType screenType);
    /// Hides the top screen and empties the stack (the HUD and the overlay stay).
    static void CloseAllWindows();
    /// Empties the stack without hiding anything.
    static void EmptyStack();
    static void ShowTransit();
    static void HideTransit();

    /// Makes the HUD on first use and shows it.
    void IngameOn();
    void IngameOff();
    /// Shows the finished level's result 0.5 s (game time) from now.
    void EndLevelOn();
    /// Whether play can be paused now: the session plays, the level runs, no screen is stacked
    /// and the tutorial hint is not holding time still.
    bool CanPause() const;
    /// Opens the pause screen when CanPause; whether it opened.
    static bool PauseGame();

    UIScreen* TopScreen() const { return _screenStack.empty() ? nullptr : _screenStack.back(); }
    const std::vector<UIScreen*>& Stack() const { return _screenStack; }
    /// Screen height over width above GamePresets::SCREEN_ASPECT_RATIO_LIMIT (tall phones).
    bool IsNarrowScreen() const;
    GameController* GamePlay() const;
    UIScreen* Hud() const { return _hud; }
    engine::GameObject* ScreensRoot() const { return screensRoot.Get(); }
    float CurrentAspectRatio() const { return _currentAspectRatio; }
    /// The screen made for a type so far; nullptr before its first showing.
    UIScreen* Instantiated(EUIType type) const;
    /// The controls the keyboard and controller move over now (see above).
    engine::ui::FocusNavigator::Scope FocusScope() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIScreen* ShowWindowImpl(EUIType type);
    void ReturnImpl();
    UIScreen* CreateScreen(EUIType type);
    void OnSessionChange(int oldState, int newState);
    void HandleBackKey();
    void HandlePauseKeys();
    void OnPlacelessTap();

    static inline UIController* _instance = nullptr;
    UIScreen* _hud = nullptr;
    UIScreen* _waitingScreen = nullptr;
    std::map<EUIType, UIScreen*> _instantiatedScreens;
    std::vector<UIScreen*> _screenStack;
    float _currentAspectRatio = 1.33f;
    engine::Subscription _sessionSub;
    engine::Subscription _roomSub;
    engine::ListenerId _consentScreenListener = 0;  // the ads controller asks for the consent screen
    engine::ListenerId _appPausedListener = 0;      // the window lost focus or was minimised
    engine::ListenerId _placelessTapListener = 0;
};

}  // namespace game
