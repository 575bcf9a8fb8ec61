#pragma once
// The screen manager of the game scene. It keeps a stack of the screens that were opened and
// shows only the top one; it follows the session (the main menu on entering the menu, the HUD
// during play, the level's result half a second after a level ends); it hands the back key
// (Escape) to the top screen (UIScreen::OnBackKey); it shows the HUD and a waiting overlay
// outside the stack; it opens the consent screen when the ads controller asks for it
// (AdsController::ConsentScreenRequested).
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

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIScreen* ShowWindowImpl(EUIType type);
    void ReturnImpl();
    UIScreen* CreateScreen(EUIType type);
    void OnSessionChange(int oldState, int newState);
    void HandleBackKey();

    static inline UIController* _instance = nullptr;
    UIScreen* _hud = nullptr;
    UIScreen* _waitingScreen = nullptr;
    std::map<EUIType, UIScreen*> _instantiatedScreens;
    std::vector<UIScreen*> _screenStack;
    float _currentAspectRatio = 1.33f;
    engine::Subscription _sessionSub;
    engine::Subscription _roomSub;
    engine::ListenerId _consentScreenListener = 0;  // the ads controller asks for the consent screen
};

}  // namespace game
