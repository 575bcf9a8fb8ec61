/*
 * Drives the session as a three-state machine whose entry handlers do much of the work: the menu
 * entry builds a room, the play entry runs the game controller, and the finish entry raises
 * progress after a win. The finish is not requested by a method here but follows the game
 * controller's own change to Finish, received through a subscription. Methods that set up a room
 * go in a fixed order: level first, then the bottle at the level's checkpoint, then the camera.
 */
#include "game/core/StateGameManager.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Random.h"
#include "game/core/CamTrack.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/data/GameSettings.h"
#include "game/data/PlusOneClamped.h"
#include "game/debug/DebugManager.h"
#include "game/levels/BonusLevels.h"
#include "game/levels/LevelsControl.h"
#include "game/levels/WallTitle.h"
#include "game/services/AdsController.h"
#include "game/services/AppAnalytics.h"
#include "game/services/SFX.h"

namespace game {

namespace {
NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}
}  // namespace

void StateGameManager::Awake() {
    _instance = this;
    // The handlers must be in place before Start makes the first state change, or the first menu
    // would come up without a room.
    _fsm.OnEnter(State::MainMenu, [this] { MainMenu_Enter(); });
    _fsm.OnEnter(State::GamePlay, [this] { GamePlay_Enter(); });
    _fsm.OnEnter(State::GameFinish, [this] { GameFinish_Enter(); });
    _fsm.Changed.Add([this](State s) { _subjStateChange.OnNext({_fsm.LastState(), s}); });
    // The assigned reference wins over the singleton. With neither there is no subscription, and
    // play would not lead on to GameFinish.
    GameController* gc = gamePlay ? gamePlay.Get() : GameController::Instance();
    if (gc)
        _gameControllerSubscription =
            gc->StateChangeAsObservable([this](const GameController::StateChange& c) {
                OnGameControllerChange(static_cast<int>(c.newState));
            });
    // Read once here, so it keeps its answer for the session even after SetSessionsPlayedCount
    // raises Played.
    _firstBoot = Data().Played == 0;
    Data().GamesInSession = 0;
}

void StateGameManager::Start() {
    BonusLevels::Roll();
    _fsm.ChangeState(State::MainMenu);
    canJump = true;
}

void StateGameManager::OnDestroy() {
    _gameControllerSubscription.Dispose();
    // Cleared only if it still points here, so a newer instance that has taken over in its own
    // Awake stays registered.
    if (_instance == this) _instance = nullptr;
}

PlayerBottleManager* StateGameManager::Bottle() const {
    return _playerBottle ? _playerBottle.Get() : PlayerBottleManager::Instance();
}

LevelsControl* StateGameManager::Levels() const {
    return _levels ? _levels.Get() : LevelsControl::Instance();
}

void StateGameManager::OnGameControllerChange(int newState) {
    if (newState == static_cast<int>(GameController::State::Finish)) _fsm.ChangeState(State::GameFinish);
}

void StateGameManager::StartRoom() {
    LevelsControl* levels = Levels();
    if (levels) levels->RefreshAll();
    // LastCheckpoint is read after the refresh, so the bottle goes to the checkpoint of the
    // rebuilt level. Without a level it stays where it is.
    if (PlayerBottleManager* bottle = Bottle(); bottle && levels)
        bottle->RespawnAtPos(levels->LastCheckpoint);
    if (CamTrack* cam = CamTrack::Instance()) cam->Place();
}

void StateGameManager::BackDropClick() {
    if (CurrentState() == State::MainMenu) PlayStart();
}

void StateGameManager::PlayStart() {
    AppAnalytics::LevelStart();
    _fsm.ChangeState(State::GamePlay);
    // The kick comes after the state change, when GamePlay_Enter has already run the game
    // controller.
    if (canJump)
        if (PlayerBottleManager* bottle = Bottle()) bottle->Punch();
}

void StateGameManager::NextRoom() {
    // GameFinish_Enter has already raised the progress level after a win, so this build is for the
    // next level.
    StartRoom();
    SetStateMain();
}

void StateGameManager::RoomRestart() {
    BonusLevels::LavaPlaced = false;
    LevelsControl* levels = Levels();
    if (levels) levels->RefreshLevel();
    if (PlayerBottleManager* bottle = Bottle(); bottle && levels)
        bottle->RespawnAtPos(levels->LastCheckpoint);
    if (CamTrack* cam = CamTrack::Instance()) cam->Place();
    SetStateMain();
}

void StateGameManager::RoomReset() {
    BonusLevels::LavaPlaced = false;
    LevelsControl* levels = Levels();
    if (levels) {
        // The bottle's x is taken before ResetAtPosition moves it, because it tells the level
        // where to revive. Without a bottle the last checkpoint's x stands in.
        const PlayerBottleManager* dead = PlayerBottleManager::Instance();
        levels->ReviveLevelAt(dead ? dead->transform().Position().x : levels->LastCheckpoint.x);
    }
    if (PlayerBottleManager* bottle = Bottle(); bottle && levels)
        bottle->ResetAtPosition(levels->LastCheckpoint);
    if (CamTrack* cam = CamTrack::Instance()) cam->Place();
    // Goes around MainMenu on purpose: its entry would call StartRoom and replace the revived
    // level with a fresh build.
    _fsm.ChangeState(State::GamePlay);
}

void StateGameManager::SetStateMain() {
    _fsm.ChangeState(State::MainMenu);
    // Rolled after the menu entry has built its room, whereas Start rolls before the first build.
    BonusLevels::Roll();
}

void StateGameManager::IncreaseRoom() {
    Data().SetProgressLvl(PlusOneClamped(Data().ProgressLvl()));
    Data().GamesInSession = PlusOneClamped(Data().GamesInSession);
    Data().Save();
}

void StateGameManager::DecreaseRoom() {
    if (Data().ProgressLvl() <= 0) return;
    Data().SetProgressLvl(Data().ProgressLvl() - 1);
    Data().Save();
}

void StateGameManager::MainMenu_Enter() {
    StartRoom();
}

void StateGameManager::GamePlay_Enter() {
    DebugManager::Log("<color=magenta>Start playing</color>");
    if (GameController* gc = gamePlay ? gamePlay.Get() : GameController::Instance()) gc->RunGame();
    if (WallTitle* title = WallTitle::Instance()) title->Hide();
}

void StateGameManager::GameFinish_Enter() {
    DebugManager::Log("<color=magenta>Game Finished </color>");
    // Progress rises here, before any reward is read, so CurrencyReward sees the raised level.
    if (GameController* gc = GameController::Instance(); gc && gc->IsWon()) IncreaseRoom();
}

// The conditions run in order and the random draw comes last, so it is made only when settings,
// landings and a loaded rewarded ad all allow a revive. A landing count equal to the threshold is
// enough, and so is a draw equal to the probability.
bool StateGameManager::NeedRevive() const {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->ReviveEnabled()) return false;
    const PlayerBottleManager* bottle = Bottle();
    if (!bottle || bottle->TotalLanded() < Data().TOUCHES_TO_REVIVE) return false;
    if (!AdsController::Instance()->IsRewardedLoaded()) return false;
    return engine::Random::Value() <= Data().SECOND_CHANCE_PROBABILITY;
}

int StateGameManager::CurrencyRewardFor(int progressLvl) {
    // Each bound belongs to the higher band: 4 gives 25, 5 gives 50, 30 gives 75 and 60 gives 100,
    // before the coefficient. Winning at progress 4 raises it to 5 first, so that win already pays
    // from 50.
    const int base = progressLvl < 5 ? 25 : progressLvl < 30 ? 50 : progressLvl < 60 ? 75 : 100;
    return base * GamePresets::VIP_LEVEL_UP_REWARD_COEF;
}

int StateGameManager::CurrencyReward() const {
    return CurrencyRewardFor(Data().ProgressLvl());
}

void StateGameManager::SetSessionsPlayedCount(int value) {
    _sessionsPlayedCount = value;
    // Played goes up by one per call, whatever value is passed in.
    Data().Played = PlusOneClamped(Data().Played);
    Data().Save();
}

bool StateGameManager::IsVipOn() const {
    const GameSettings* settings = GameSettings::Instance();
    return Data().VipEnabled() && settings && settings->VipModeEnabled();
}

void StateGameManager::PlaySounder() {
    if (!loudspeakersEnabled || loudspeakerSounds.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(loudspeakerSounds.size()));
    if (engine::AudioManager* audio = engine::AudioManager::Instance())
        audio->Play(loudspeakerSounds[size_t(i)], 1.0f);
    // Lowered before the routine starts, so a second hit during the clip returns at the top.
    loudspeakersEnabled = false;
    // The two lists may differ in length: with three sounds and two lengths, the third sound
    // blocks for 1 second.
    const float length = size_t(i) < loudspeakerLengths.size() ? loudspeakerLengths[size_t(i)] : 1.0f;
    StartRoutine(EnableLoudspeakersAfter(length));
}

engine::Routine StateGameManager::EnableLoudspeakersAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    loudspeakersEnabled = true;
}

void StateGameManager::PlayDuck() {
    if (loudspeakersEnabled) SFX::Duck();
}

void StateGameManager::FixLightLag() {
    // The renderer compiles its few programs up front, so warming is only bookkeeping here.
    _lightsWarmed = true;
}

}  // namespace game
