#pragma once
// The session controller: the main menu (a level built, the bottle at its start), play and the
// finished level. Builds levels, starts play on a tap, raises the progress level on a win, and
// leads on to the next level, a replay or a second chance. Every change is published on its
// stream as an (old, new) record; its first change publishes (MainMenu, MainMenu).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Subject.h"
#include "game/levels/RoomColorData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class GameController;
class LevelsControl;
class PlayerBottleManager;

class StateGameManager : public engine::Component {
public:
    enum class State : int32_t { MainMenu = 0, GamePlay = 1, GameFinish = 2 };
    struct StateChange {
        State oldState = State::MainMenu;
        State newState = State::MainMenu;
    };

    // ---- Scene references ----
    engine::Ref<GameController> gamePlay;
    engine::Ref<PlayerBottleManager> _playerBottle;
    engine::Ref<LevelsControl> _levels;
    /// Sound names of the loudspeaker clips, and each clip's length in seconds (1 s when missing).
    std::vector<std::string> loudspeakerSounds;
    std::vector<float> loudspeakerLengths;
    /// The rooms' palettes by palette index (RoomColorData::PaletteIndex), at least seven; the
    /// wallpapers are the first palette's.
    std::vector<RoomColorData> levelColors;

    /// True from the first frame on: the tap that starts play is also the first kick.
    bool canJump = false;
    /// False while a loudspeaker clip plays.
    bool loudspeakersEnabled = true;

    static StateGameManager* Instance() { return _instance; }
    [[nodiscard]] engine::Subscription StateChangeAsObservable(std::function<void(const StateChange&)> fn) {
        return _subjStateChange.Subscribe(std::move(fn));
    }
    /// The current session state (MainMenu before the first frame).
    State CurrentState() const { return _fsm.HasState() ? _fsm.State() : State::MainMenu; }

    /// Builds the level of the current progress, puts the bottle at its start and places the camera.
    void StartRoom();
    /// A tap on the background: starts play in MainMenu, nothing otherwise.
    void BackDropClick();
    /// Level-start analytics, GamePlay, and the first kick.
    void PlayStart();
    /// After a win: builds the next level (twice: once here, once in the MainMenu entry).
    void NextRoom();
    /// After a loss: the same level again from its start.
    void RoomRestart();
    /// Second chance: rebuilds and goes on from the revive point, straight into GamePlay.
    void RoomReset();
    /// Back to MainMenu (building there when coming from another state) and a new bonus roll.
    void SetStateMain();
    /// Progress level + 1 and GamesInSession + 1, saved.
    void IncreaseRoom();
    /// Progress level - 1, saved; nothing at 0.
    void DecreaseRoom();

    /// Whether a second chance is offered now; every read draws anew.
    bool NeedRevive() const;
    /// Coins for winning, by the (already raised) progress level: 75, 150, 225 or 300.
    int CurrencyReward() const;
    static int CurrencyRewardFor(int progressLvl);
    int SessionsPlayedCount() const { return _sessionsPlayedCount; }
    /// Stores the value, counts one more played level (GameData.Played) and saves.
    void SetSessionsPlayedCount(int value);
    bool FirstBoot() const { return _firstBoot; }
    /// The player's VIP toggle, when the build allows the VIP mode.
    bool IsVipOn() const;

    /// A loudspeaker prop was hit: one random clip, then silence for its length (game time).
    void PlaySounder();
    /// A rubber duck was hit: its sound, unless a loudspeaker clip plays.
    void PlayDuck();
    /// Warms the light shaders once, so the first lit frame does not stall.
    void FixLightLag();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MainMenu_Enter();
    void GamePlay_Enter();
    void GameFinish_Enter();
    void OnGameControllerChange(int newState);
    PlayerBottleManager* Bottle() const;
    LevelsControl* Levels() const;
    engine::Routine EnableLoudspeakersAfter(float seconds);

    static inline StateGameManager* _instance = nullptr;
    engine::StateMachine<State> _fsm;
    engine::Subject<StateChange> _subjStateChange;
    engine::Subscription _gameControllerSubscription;
    bool _firstBoot = false;
    bool _lightsWarmed = false;
    int _sessionsPlayedCount = 0;
};

}  // namespace game
