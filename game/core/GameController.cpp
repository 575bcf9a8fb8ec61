/*
 * Runs one room from start to result and links the bottle, the backdrop and the analytics to it.
 * RunGame enters Start, which resets the result and progress and goes straight on to Run; from
 * there a finish box or the bottle's landing event leads to Finish. Both endings set the won flag
 * before changing state, because the Finish handler reads it to choose the report and the sound.
 */
#include "game/core/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/window/Input.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "game/debug/DebugManager.h"
#include "game/levels/LevelsControl.h"
#include "game/services/AppAnalytics.h"
#include "game/services/SFX.h"

namespace game {

void GameController::Awake() {
    _instance = this;
    _fsm.OnEnter(State::Start, [this] { Start_Enter(); });
    _fsm.OnEnter(State::Run, [this] { Run_Enter(); });
    _fsm.OnEnter(State::Finish, [this] { Finish_Enter(); });
    _fsm.Changed.Add([this](State s) { _subjStateChange.OnNext({_fsm.LastState(), s}); });
    engine::Time::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);
    _progressChecker = ProgressChecker{};
    // Play is quiet: info lines are off from here (the debug panel turns them on again);
    // warnings and errors still reach the log.
    engine::Log::SetEnabled(false);
    // Looks the controller up on each call instead of capturing this one, and reports 0 when there
    // is none.
    AppAnalytics::progressSource = [] {
        GameController* gc = GameController::Instance();
        return gc ? gc->_progressChecker.CurrentProgressNormalized : 0.0f;
    };
}

void GameController::Start() {
    // RunGame has to come after this, or a room already in Run would be pulled back to Undefined.
    _fsm.ChangeState(State::Undefined);
    if (PlayerBottleManager* bottle = _playerBottle.Get()) {
        _landListener = bottle->OnPlayerLand.Add([this] { OnPlayerBottleLand(); });
        _statusSubscription = bottle->PlayerStatusAsObservable(
            [this](const PlayerBottleManager::BottleStatus& s) { OnBottleStatus(s.travelledDistance); });
    }
    if (engine::ui::BackgroundTap* tap = backdrop.Get())
        _backdropListener = tap->onTap.Add([this] { OnBackdropTap(); });
    canJump = true;
}

void GameController::OnBackdropTap() {
    // One background serves both: the main menu's tap starts play (and kicks), later taps kick.
    StateGameManager* session = StateGameManager::Instance();
    if (session && session->CurrentState() == StateGameManager::State::MainMenu)
        session->BackDropClick();
    else
        Backdrop_PointerDown();
}

void GameController::OnDestroy() {
    if (PlayerBottleManager* bottle = _playerBottle.Get(); bottle && _landListener)
        bottle->OnPlayerLand.Remove(_landListener);
    if (engine::ui::BackgroundTap* tap = backdrop.Get(); tap && _backdropListener)
        tap->onTap.Remove(_backdropListener);
    _statusSubscription.Dispose();
    // Only the registered controller clears the shared pointers, so destroying an older one leaves
    // its successor in place.
    if (_instance == this) {
        _instance = nullptr;
        AppAnalytics::progressSource = nullptr;
    }
}

LevelsControl* GameController::Levels() const {
    return _levels ? _levels.Get() : LevelsControl::Instance();
}

void GameController::RunGame() {
    _fsm.ChangeState(State::Start);
}

void GameController::FinishRoom() {
    if (_isWon) return;
    _isWon = true;
    _fsm.ChangeState(State::Finish);
}

void GameController::OnPlayerBottleLand() {
    // A landing after the win must not turn it into a loss.
    if (_isWon) return;
    _isWon = false;
    _fsm.ChangeState(State::Finish);
}

void GameController::Backdrop_PointerDown() {
    if (!canJump || CurrentState() != State::Run) return;
    if (PlayerBottleManager* bottle = _playerBottle.Get()) bottle->Punch();
    // Runs even when no bottle is set, so a tap during Run always releases stopped time.
    engine::Time::SetTimeScale(1.0f);
    kickTapped.Invoke();
}

void GameController::OnBottleStatus(float travelledDistance) {
    // Distance reported outside Run is ignored, so the progress reached stays readable in Finish
    // until the next Start.
    if (CurrentState() != State::Run) return;
    _progressChecker.UpdateProgress(travelledDistance);
}

void GameController::Start_Enter() {
    // Without this reset, a won room would make FinishRoom and the landing handler return early in
    // the next one.
    _isWon = false;
    _progressChecker.Init(Levels());
    _fsm.ChangeState(State::Run);
}

void GameController::Run_Enter() {
    DebugManager::Log("[GPC] Eneering run state...");
}

void GameController::Finish_Enter() {
    DebugManager::Log(std::string("[GPC] FInish... isWon:") + (_isWon ? "True" : "False"));
    if (_isWon) {
        AppAnalytics::LevelFinish();
        SFX::LevelDone();
    } else {
        AppAnalytics::LevelFailed();
        SFX::LevelLose();
    }
}

}  // namespace game
