#pragma once
// The second-chance screen (SecondChanceScreen), opened after a lost level when a second chance
// is offered. It shows how far the bottle got ("63%") and offers to go on from the last revive
// point by watching a rewarded video, while a countdown of secondChanceTime seconds runs.
//
// Each showing: the countdown starts full, secondChanceRoot (the continue button and the
// countdown) shows, the decline button hides, the progress text and the balance are written.
// Each frame while secondChanceRoot is visible and no rewarded video plays: the countdown loses
// the frame's game time and its image shows the share left; once showThanksDelay has run the
// decline button shows; at 0 the root and the decline button hide and the level-fail screen is
// pushed on top (this screen stays on the stack, hidden). A video stops the countdown where it
// stood: after a cancelled or failed video it goes on from there.
//
// OnContinueClick: the "revive" video (analytics VideoAdsAvailable / Started / Watch); a watched
// video counts AppAnalytics::_continue up and calls StateGameManager::RoomReset(), which takes
// the session back to play (the screen manager closes this screen). OnBtnRegretClick: hides the
// root and the decline button and pushes the level-fail screen. Main thread only.

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UiScreenFail : public UIScreen {
public:
    static constexpr const char* PLACEMENT = "revive";

    // ---- Template fields ----
    engine::Ref<engine::ui::Button> noThanksBtn;
    engine::Ref<engine::ui::Text> diamondsValueText;
    engine::Ref<engine::ui::Text> completePercentText;
    /// Holds the continue button and the countdown; the countdown runs only while it is visible.
    engine::Ref<engine::GameObject> secondChanceRoot;
    /// A filled image: the share of the countdown left (1 full).
    engine::Ref<engine::ui::Image> secondChanceTimeImage;
    /// The continue button inside secondChanceRoot (wired to OnContinueClick).
    engine::Ref<engine::ui::Button> continueBtn;
    /// Seconds (> 0): the countdown's length.
    float secondChanceTime = 3.0f;
    /// Seconds of countdown before the decline button shows.
    float showThanksDelay = 1.0f;

    /// Seconds left.
    float secondChanceCounter = 0.0f;

    void OnContinueClick();
    void OnBtnRegretClick();

    /// "63%": p = progress (0..1) x 100 cut towards zero and capped at 99, with no space.
    static std::string PercentText(float progressNormalized);
    /// Whether the decline button is showing (for the bot and tests).
    bool IsDeclineShown() const;

    void Update() override;

protected:
    void OnAwake() override;
    void OnUpdateStart() override;

private:
    void ToLevelFail();
};

}  // namespace game
