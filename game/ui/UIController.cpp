/*
 * Turns session changes, key presses, focus loss and consent requests into screens shown and
 * hidden. Opening goes through ShowWindow, which takes a kept screen or makes one through
 * CreateScreen, hides the current top and pushes the new one; Return undoes one such step. The HUD
 * and the waiting overlay are held in their own pointers, so stack operations never touch them.
 * Awake must run first, since it sets the instance that the static calls use and connects the
 * listeners; OnDestroy takes those listeners off again. Results appear through routines that wait
 * half a second and then ask the game state again.
 */
#include "game/ui/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "engine/window/Input.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/services/AdsController.h"
#include "game/ui/HouseAdOverlay.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITutorial.h"
#include "game/ui/consent/WarningHello.h"
#include "game/ui/settings/GameOptions.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

using Session = StateGameManager::State;

// A result screen whose template cannot be loaded (named in the log by the loader) must not end
// the game at the finished level: play goes on as a tap on that screen would take it.
void ShowResultOrGoOn(EUIType type, bool won) {
    // A type with no row or no template path ends quietly here. Going past this line means a
    // template is named but no screen came of it.
    if (UIController::ShowWindow(type) || !UIController::HasScreenTemplate(type)) return;
    // A lost level that cannot offer the second chance still tries the plain fail screen before
    // restarting the room.
    if (!won && type == EUIType::SecondChanceScreen && UIController::ShowWindow(EUIType::LevelFailScreen))
        return;
    StateGameManager* session = StateGameManager::Instance();
    engine::Log::Error("[UIController] the result screen {} cannot be shown; {}", UI_TYPES.Name(type),
                       won ? "the next level starts" : "the level starts again");
    if (!session) return;
    if (won)
        session->NextRoom();
    else
        session->RoomRestart();
}

engine::Routine ShowResultAfterWin(UIController* ui) {
    co_await engine::WaitSeconds(0.5f);
    GameController* room = ui->GamePlay();
    // The win is asked for again because the room may have changed during the wait; if it no
    // longer stands, no reward is paid and the fail screen opens. The reward is added before the
    // screen is tried, so it is paid even when that screen cannot be made.
    if (room && room->IsWon()) {
        if (StateGameManager* session = StateGameManager::Instance())
            NSGameData::GameData::Instance().AddCurrency(session->CurrencyReward());
        ShowResultOrGoOn(EUIType::LevelDoneScreen, true);
    } else {
        ShowResultOrGoOn(EUIType::LevelFailScreen, false);
    }
}

engine::Routine ShowResultAfterLoss() {
    co_await engine::WaitSeconds(0.5f);
    StateGameManager* session = StateGameManager::Instance();
    // Read after the wait, so the choice follows the session as it is when the screen opens.
    // Without a session the plain fail screen is chosen.
    const bool revive = session && session->NeedRevive();
    ShowResultOrGoOn(revive ? EUIType::SecondChanceScreen : EUIType::LevelFailScreen, false);
}

}  // namespace

void UIController::Awake() {
    if (_instance) return;  // a second manager stays inert
    _instance = this;
    if (StateGameManager* session = _stateGameManager.Get()) {
        _sessionSub = session->StateChangeAsObservable([this](const StateGameManager::StateChange& c) {
            OnSessionChange(int(c.oldState), int(c.newState));
        });
    }
    // The in-room stream is listened to and ignored: the session stream says all the screens need.
    if (GameController* room = gamePlay.Get())
        _roomSub = room->StateChangeAsObservable([](const GameController::StateChange&) {});
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // Height over width, measured once: 1080 by 2160 pixels gives 2.0. A zero width would divide
    // by zero, so the field's default stays in that case.
    if (w > 0.0f) _currentAspectRatio = h / w;
    _consentScreenListener =
        AdsController::ConsentScreenRequested.Add([] { ShowWindow(EUIType::GdprScreen); });
    _appPausedListener = gameObject().world().ApplicationPaused.Add([](bool paused) {
        if (paused && GameOptions::PauseOnFocusLoss()) PauseGame();
    });
    if (engine::ui::UiModule* ui = engine::ui::UiModule::Instance()) {
        // Both callbacks hold this manager's pointer, so they must be taken back in OnDestroy
        // before the object goes.
        _placelessTapListener = ui->BackgroundTapped.Add([this](glm::vec2) { OnPlacelessTap(); });
        ui->Focus().SetScopeProvider([this] { return FocusScope(); });
    }
    GameOptions::Apply();
}

// A second manager returned early from Awake, so its listener ids are still 0 and it removes
// nothing; the instance check at the end likewise keeps it from unseating the working manager.
void UIController::OnDestroy() {
    if (_consentScreenListener)
        AdsController::ConsentScreenRequested.Remove(std::exchange(_consentScreenListener, 0));
    if (_appPausedListener)
        gameObject().world().ApplicationPaused.Remove(std::exchange(_appPausedListener, 0));
    // The tap listener and the focus scope provider are installed together, so a nonzero listener
    // id also tells that the provider is this manager's to clear.
    if (engine::ui::UiModule* ui = engine::ui::UiModule::Instance(); ui && _placelessTapListener) {
        ui->BackgroundTapped.Remove(std::exchange(_placelessTapListener, 0));
        ui->Focus().SetScopeProvider({});
        ui->Focus().Clear();
    }
    if (_instance == this) _instance = nullptr;
}

GameController* UIController::GamePlay() const {
    return gamePlay.Get();
}

bool UIController::IsNarrowScreen() const {
    return _currentAspectRatio > GamePresets::SCREEN_ASPECT_RATIO_LIMIT;
}

UIScreen* UIController::Instantiated(EUIType type) const {
    auto it = _instantiatedScreens.find(type);
    return it == _instantiatedScreens.end() ? nullptr : it->second;
}

bool UIController::HasScreenTemplate(EUIType screenType) {
    if (!_instance || !_instance->_uiSettings) return false;
    const UIData* row = _instance->_uiSettings->Find(screenType);
    return row && !row->screenPrefab.Path().empty();
}

UIScreen* UIController::ShowWindow(EUIType screenType) {
    return _instance ? _instance->ShowWindowImpl(screenType) : nullptr;
}

UIScreen* UIController::ShowWindowImpl(EUIType type) {
    UIScreen* screen = Instantiated(type);
    // The screen is made before the stack is touched, so a failure leaves the current top visible
    // and the order unchanged.
    if (!screen) screen = CreateScreen(type);
    if (!screen) return nullptr;
    // With the main menu alone on the stack, opening the options hides the menu, leaves the stack
    // as menu then options, and shows the options. A later Return reverses this.
    if (!_screenStack.empty()) _screenStack.back()->Off();
    _screenStack.push_back(screen);
    screen->On();
    return screen;
}

UIScreen* UIController::CreateScreen(EUIType type) {
    if (Instantiated(type) || !_uiSettings) return nullptr;
    const UIData* row = _uiSettings->Find(type);
    if (!row || row->screenPrefab.Path().empty()) return nullptr;
    engine::Transform* parent = screensRoot ? &screensRoot->transform() : nullptr;
    engine::GameObject* copy = gameObject().world().Instantiate(row->screenPrefab.Path(), parent);
    if (!copy) return nullptr;
    UIScreen* screen = copy->GetComponent<UIScreen>();
    if (!screen) {
        engine::Log::Error("[UIController] template {} has no screen component", row->screenPrefab.Path());
        // The copy already stands in the scene, so it is destroyed rather than left behind without
        // an owner. Nothing is recorded either, and the next request tries the template again.
        gameObject().world().Destroy(copy);
        return nullptr;
    }
    // Stored under the type that was asked for, while HideWindow compares the screen's own
    // ScreenType. The template's screenType must therefore match its row in the table.
    _instantiatedScreens[type] = screen;
    return screen;
}

void UIController::Return() {
    if (_instance) _instance->ReturnImpl();
}

void UIController::ReturnImpl() {
    if (_screenStack.empty()) return;
    UIScreen* top = _screenStack.back();
    top->Off();
    _screenStack.erase(std::find(_screenStack.begin(), _screenStack.end(), top));
    // Closing the last screen leaves the stack empty, which is the state CanPause requires.
    if (!_screenStack.empty()) _screenStack.back()->On();
}

void UIController::HideWindow(EUIType screenType) {
    if (!_instance) return;
    auto& stack = _instance->_screenStack;
    auto it =
        std::find_if(stack.begin(), stack.end(), [&](UIScreen* s) { return s->ScreenType() == screenType; });
    if (it == stack.end()) return;
    (*it)->Off();
    stack.erase(it);
}

void UIController::CloseAllWindows() {
    if (!_instance || _instance->_screenStack.empty()) return;
    // Hiding the top is enough, because ShowWindow already hid each screen when it put another
    // above it.
    _instance->_screenStack.back()->Off();
    _instance->_screenStack.clear();
}

void UIController::EmptyStack() {
    if (_instance) _instance->_screenStack.clear();
}

void UIController::ShowTransit() {
    if (!_instance) return;
    UIController& ui = *_instance;
    // Made on first use and kept outside both the stack and the table of made screens, so Return
    // and CloseAllWindows leave it up until HideTransit.
    if (!ui._waitingScreen && ui._uiSettings) {
        const UIData* row = ui._uiSettings->Find(EUIType::WaitingScreen);
        if (row && !row->screenPrefab.Path().empty()) {
            engine::Transform* parent = ui.waitingRoot ? &ui.waitingRoot->transform() : nullptr;
            if (engine::GameObject* copy =
                    ui.gameObject().world().Instantiate(row->screenPrefab.Path(), parent))
                ui._waitingScreen = copy->GetComponent<UIScreen>();
        }
    }
    if (ui._waitingScreen) ui._waitingScreen->On();
}

void UIController::HideTransit() {
    if (_instance && _instance->_waitingScreen) _instance->_waitingScreen->Off();
}

void UIController::IngameOn() {
    if (!_hud) {
        if (!_uiSettings || _uiSettings->hudPrefab.Path().empty()) {
            // Static, so a missing HUD template is logged once per run of the program and not at
            // each level start.
            static bool reported = false;
            if (!std::exchange(reported, true))
                engine::Log::Error("[UIController] the screen table has no HUD template");
            return;
        }
        engine::Transform* parent = hudRoot ? &hudRoot->transform() : nullptr;
        if (engine::GameObject* copy =
                gameObject().world().Instantiate(_uiSettings->hudPrefab.Path(), parent))
            _hud = copy->GetComponent<UIScreen>();
        if (!_hud) return;
    }
    _hud->On();
}

void UIController::IngameOff() {
    if (_hud) _hud->Off();
}

void UIController::EndLevelOn() {
    GameController* room = gamePlay.Get();
    if (room && room->IsWon())
        StartRoutine(ShowResultAfterWin(this));
    else
        StartRoutine(ShowResultAfterLoss());
}

void UIController::OnSessionChange(int oldState, int newState) {
    const auto before = Session(oldState), after = Session(newState);
    // The old state is cleared away before the new one is entered. Going from GameFinish to
    // MainMenu hides the HUD, empties the stack and then pushes the menu; in the opposite order
    // the new menu would be closed at once. Leaving GamePlay has no branch, so the HUD stays up
    // while the result is shown.
    if (before == Session::MainMenu) {
        CloseAllWindows();
    } else if (before == Session::GameFinish) {
        IngameOff();
        CloseAllWindows();
    }
    switch (after) {
        case Session::GameFinish:
            EndLevelOn();
            break;
        case Session::GamePlay:
            IngameOn();
            break;
        case Session::MainMenu:
            ShowWindow(EUIType::MainMenuScreen);
            break;
    }
}

void UIController::Update() {
    if (engine::Input::BackPressed()) HandleBackKey();
    HandlePauseKeys();
}

bool UIController::CanPause() const {
    const StateGameManager* session = _stateGameManager.Get();
    const GameController* room = gamePlay.Get();
    // The empty stack also rules out a second pause: losing window focus while the pause screen is
    // open changes nothing.
    return session && room && session->CurrentState() == Session::GamePlay &&
           room->CurrentState() == GameController::State::Run && _screenStack.empty() &&
           !UITutorial::Active();
}

bool UIController::PauseGame() {
    if (!_instance || !_instance->CanPause()) return false;
    return ShowWindow(EUIType::PauseScreen) != nullptr;
}

void UIController::HandlePauseKeys() {
    if (!engine::Input::GetKeyDown(engine::Key::P) &&
        !engine::Input::GetPadButtonDown(engine::PadButton::Start))
        return;
    const UIScreen* top = TopScreen();
    // P and Start close the pause screen only when it is on top. Under another screen the call
    // falls to PauseGame, which refuses because the stack is not empty.
    if (top && top->ScreenType() == EUIType::PauseScreen) {
        Return();
    } else if (PauseGame()) {
        // Paused from the keys: "Resume" is in focus, so Enter (or A) goes on at once.
        if (engine::ui::UiModule* ui = engine::ui::UiModule::Instance()) ui->Focus().Step(0);
    }
}

void UIController::OnPlacelessTap() {
    if (HouseAdOverlay::ShownRoot()) return;  // the advert takes every tap while it plays
    // Nothing stacked (play) or the main menu: the tap is the play area's, as a click on it is.
    // Over another screen it is that screen's tap-anywhere area, if it has one.
    const UIScreen* top = TopScreen();
    engine::ui::BackgroundTap* area = nullptr;
    if (!top || top->ScreenType() == EUIType::MainMenuScreen) {
        GameController* room = gamePlay.Get();
        area = room ? room->backdrop.Get() : nullptr;
    } else if (engine::GameObject* view = top->rootView.Get()) {
        area = view->GetComponentInChildren<engine::ui::BackgroundTap>();
    }
    // An area that is missing, inactive or disabled lets the tap drop without effect.
    if (area && area->IsActiveAndEnabled()) area->onTap.Invoke();
}

engine::ui::FocusNavigator::Scope UIController::FocusScope() const {
    engine::ui::FocusNavigator::Scope scope;
    // The advert is returned as the sole root, so focus cannot reach the screens or the consent
    // banner beneath it.
    if (engine::GameObject* advert = HouseAdOverlay::ShownRoot()) {
        scope.roots.push_back(advert);
        return scope;
    }
    if (UIScreen* top = TopScreen(); top && top->IsShown()) {
        scope.roots.push_back(top->rootView.Get());
        scope.start = top->defaultFocus.Get();
    }
    // The banner joins the top screen's controls without changing where focus starts. With no
    // screen and no banner the scope has no roots, as during plain play.
    if (WarningHello* banner = WarningHello::Instance())
        if (engine::GameObject* root = banner->thisRoot.Get(); root && root->activeInHierarchy())
            scope.roots.push_back(root);
    return scope;
}

void UIController::HandleBackKey() {
    // With nothing stacked the back key does nothing here.
    if (UIScreen* top = TopScreen()) top->OnBackKey();
}

}  // namespace game
