#pragma once
// The in-room controller: starts a level (Start, then at once Run), turns the bottle's travelled
// distance into the level's progress while Run lasts, and ends the level in Finish, won when the
// bottle reached a finish box, lost when it died. Every change is published on its stream as an
// (old, new) record, synchronously, in subscription order. Must be created before the session
// manager and the screen manager, which subscribe to its stream when they are created.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Subject.h"
#include "game/core/ProgressChecker.h"

#include <cstdint>
#include <functional>

namespace engine::ui {
class BackgroundTap;
}

namespace game {

class LevelsControl;
class PlayerBottleManager;

class GameController : public engine::Component {
public:
    enum class State : int32_t { Idle = 0, Start = 1, Run = 2, Finish = 3, Undefined = 4 };
    struct StateChange {
        State oldState = State::Idle;
        State newState = State::Idle;
    };

    // ---- Scene references ----
    engine::Ref<PlayerBottleManager> _playerBottle;
    engine::Ref<LevelsControl> _levels;
    /// The full-screen background behind the menus; may be empty. Its taps start play in the
    /// main menu (StateGameManager::BackDropClick) and kick during play (Backdrop_PointerDown).
    engine::Ref<engine::ui::BackgroundTap> backdrop;

    /// True from the first frame on: background taps during Run kick.
    bool canJump = false;

    /// Raised by the debug options; the room colourers listen.
    static inline engine::Event<> colorAll;
    /// Raised after each background tap that kicked during play; the tutorial hint hides.
    static inline engine::Event<> kickTapped;

    static GameController* Instance() { return _instance; }
    [[nodiscard]] engine::Subscription StateChangeAsObservable(std::function<void(const StateChange&)> fn) {
        return _subjStateChange.Subscribe(std::move(fn));
    }
    /// The current in-room state (Undefined before the first frame).
    State CurrentState() const { return _fsm.HasState() ? _fsm.State() : State::Undefined; }
    bool IsWon() const { return _isWon; }
    LevelsControl* Levels() const;
    const ProgressChecker& Progress() const { return _progressChecker; }

    /// To Start (and through it to Run). Called by the session's GamePlay entry.
    void RunGame();
    /// The level is won; nothing when already won (the first of the three boxes counts).
    void FinishRoom();
    /// A tap on the background during play: a kick, time runs again (the tutorial hint stops
    /// it), then kickTapped.
    void Backdrop_PointerDown();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Start_Enter();
    void Run_Enter();
    void Finish_Enter();
    void OnPlayerBottleLand();
    void OnBottleStatus(float travelledDistance);
    void OnBackdropTap();

    static inline GameController* _instance = nullptr;
    engine::StateMachine<State> _fsm;
    engine::Subject<StateChange> _subjStateChange;
    ProgressChecker _progressChecker;
    bool _isWon = false;
    engine::ListenerId _landListener = 0;
    engine::ListenerId _backdropListener = 0;
    engine::Subscription _statusSubscription;
};

}  // namespace game
