#pragma once
// The result of a finished level. The screen manager keeps two objects of this class: the
// level-complete screen (LevelDoneScreen, opened 0.5 s after a won level, once the level's coins
// are in the balance) and the level-fail screen (LevelFailScreen, after a lost level without a
// second chance, or pushed by the second-chance screen). Every showing reads
// GameController::IsWon and runs in the won or the lost mode.
//
// Won: the title is the term LEVEL_COMPLETED; the coins earned show as "+75" while the counter
// shows the balance before them (it shows the full balance again at the next change). The texts
// and the gift draw are worked out once per progress level (GameData::calculatedOnLevelInt): the
// gift (a rewarded video that unlocks a random locked non-premium bottle) is offered with
// chance REWARDED_PROBABLILITY when the build switch levelOverRewardEnabled is on, a bottle is
// still locked and a video is ready. The reward button's caption is the term GIFT_TERM in the
// player's language.
// Lost: the title is "63% " + the term COMPLETED (progress cut towards zero, capped at 99); a
// video worth LOST_VIDEO_REWARD coins is offered with the same chance and switch.
// Both: an Instagram button gives INSTAGRAM_REWARD coins once for ever, on the tap, and opens the
// social page (the deployment value SOCIAL_PAGE_URL); it is hidden without a network, once
// taken, or when the stored setting "Instagram" (only read here) is above 0.
//
// Taps: for TAPS_LOCKED_SECONDS after the showing (plus GIFT_OFFER_SECONDS when a won screen
// offers the gift) the screen ignores taps; then continueLabel shows and a tap on the screen's
// own area (tapArea, under its buttons) goes on: the next level after a win (a gift bottle shown
// here becomes the current bottle and is saved), the same level again after a loss.
//
// The gift bottle is unlocked and saved as soon as its video succeeds and shows on bottleRoot
// (a stage on the UI layer, seen by a preview camera), with bottleParticle.
// Main thread only.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/EPlayerType.h"
#include "game/data/PlayerStateData.h"
#include "game/ui/UIScreen.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace engine::ui {
class BackgroundTap;
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class CurrencyAnimating;
class PlayersSettings;
struct PlayerData;

class UiScreenLevelDone : public UIScreen {
public:
    static constexpr int LOST_VIDEO_REWARD = 100;
    static constexpr int INSTAGRAM_REWARD = 1000;
    static constexpr float TAPS_LOCKED_SECONDS = 0.5f;
    static constexpr float GIFT_OFFER_SECONDS = 2.0f;
    /// Stored-settings integer; above 0 counts as the Instagram reward taken.
    static constexpr const char* INSTAGRAM_PREF = "Instagram";
    /// The gift button's caption, a localised term (its Chinese text is "免费礼物").
    static constexpr const char* GIFT_TERM = "RESULT_FREE_GIFT";
    static constexpr const char* WON_TERM = "LEVEL_COMPLETED";
    static constexpr const char* LOST_TERM = "COMPLETED";
    static constexpr const char* FADE_TRIGGER = "Fade";
    static constexpr const char* IDLE_TRIGGER = "Idle";
    static constexpr const char* WON_PLACEMENT = "win_screen";
    static constexpr const char* LOST_PLACEMENT = "lose_screen";

    // ---- Template fields (all optional) ----
    /// Played when a gift bottle shows.
    engine::Ref<engine::ParticleSystem> bottleParticle;
    /// The bottle catalog; the game's shared catalog when not set.
    const PlayersSettings* _playersSettings = nullptr;
    /// The gift bottle's model on the stage (owned by the screen), or empty.
    engine::Ref<engine::GameObject> modelObj;
    /// The bottles a gift may unlock, rebuilt at every showing.
    std::vector<NSGameData::PlayerStateData> playersLocked;
    /// The bottle the last gift unlocked.
    EPlayerType playersNew = EPlayerType::BottleDefault;
    /// The background fade, with the triggers FADE_TRIGGER and IDLE_TRIGGER.
    engine::Ref<engine::Animator> fadeAnimator;
    engine::Ref<engine::ui::Button> btnReward;
    engine::Ref<engine::ui::Button> btnInsta;
    engine::Ref<engine::ui::Text> txtHeader;
    /// The coin counter.
    engine::Ref<engine::ui::Text> diamondsValueText;
    /// The coins earned: "+75".
    engine::Ref<engine::ui::Text> gemsLabel;
    engine::Ref<CurrencyAnimating> flyingGems;
    /// "Tap to continue", shown once taps go on.
    engine::Ref<engine::GameObject> continueLabel;
    /// The caption of btnReward.
    engine::Ref<engine::ui::Text> multyKoefButtonText;
    /// The label that flies with the coins.
    engine::Ref<engine::ui::Text> flyingGemsText;
    /// A second reward control (a gift box): everything done to btnReward applies to it too,
    /// except where said.
    engine::Ref<engine::ui::Button> boxRoot;
    /// The stage of the gift bottle's model.
    engine::Ref<engine::GameObject> bottleRoot;
    /// The screen's own area: its taps go on (see OnScreenTap).
    engine::Ref<engine::ui::BackgroundTap> tapArea;
    /// A filled image that shows, in the lost mode, how far the bottle got (as the title reads).
    engine::Ref<engine::ui::Image> progressFill;

    // ---- State of the current showing ----
    /// The mode: true won, false lost.
    bool WinStatus = false;
    /// The delayed routine while it runs (taps are ignored meanwhile).
    engine::RoutineHandle showDelayedPopUp;
    /// Whether the video offer was drawn for this showing.
    bool isRewardActive = false;
    /// The catalog entry of the gift bottle shown here, or nullptr.
    const PlayerData* playerData = nullptr;

    /// btnReward and boxRoot.
    void OnRewardCollect();
    void OnInstaClick();
    /// A tap on the screen outside its buttons: goes on once the delay is over (else ignored).
    void OnScreenTap();
    void HideBtnReward();
    void HideBtnInsta();

    /// Whether a tap goes on now: the screen shows and the delay is over.
    bool CanContinue() const;
    /// Whether the video button shows now (for the bot and tests).
    bool IsRewardButtonShown() const;
    /// progress (0..1) x 100 cut towards zero, capped at 99 (a lost level never reads 100).
    static int ProgressPercent(float progressNormalized);
    /// The social page the Instagram button opens.
    static std::string InstagramUrl();

protected:
    void OnAwake() override;
    void OnUpdateStart() override;

private:
    void WonModeTexts();
    void GiveGiftBottle();
    void ShowGiftBottle(EPlayerType type);
    void OnVideoRewarded();
    void WriteBalance(int balance);
    engine::Routine ShowDelayed();
    const PlayersSettings& Catalog() const;
};

}  // namespace game
