#pragma once
// The rate screen (type RateUsScreen): one to five stars, a confirm button and a close button.
// The vote goes to analytics; five stars also open the game's store page (the deployment value
// STORE_PAGE_URL). Each showing starts with no star and marks the screen as shown
// (GameData::rateShowed, saved), which puts the rate button into the settings panel.
// Main thread only.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

#include <vector>

namespace engine::ui {
class Button;
}

namespace engine {
class GameObject;
}

namespace game {

class UIRateUs : public UIScreen {
public:
    static constexpr int FIVE_STARS = 5;
    static constexpr const char* SHOW_REASON = "new_player";

    // ---- Template fields ----
    /// The lit star pictures, in order; the first currentVote are shown.
    std::vector<engine::Ref<engine::GameObject>> starsUpvote;
    /// The confirm button: clickable only once a star is chosen.
    engine::Ref<engine::ui::Button> btnOk;
    /// A padlock on the confirm button while no star is chosen: its disabled state is told by more
    /// than its tint (optional).
    engine::Ref<engine::GameObject> okLock;
    /// The star buttons, in order: the n-th calls OnBtnStarClicked(n), counting from 1.
    std::vector<engine::Ref<engine::ui::Button>> starButtons;
    engine::Ref<engine::ui::Button> btnClose;

    /// The number of stars chosen, 0 for none.
    int currentVote = 0;

    /// Raised with each vote sent to analytics (0 when closed without voting).
    static inline engine::Event<int> OnVoteSent;

    /// counter in 1..number of stars; outside it is a set-up error (logged, clamped).
    void OnBtnStarClicked(int counter);
    /// Marks the game as rated, sends the vote, opens the store page for five stars (and
    /// remembers it: GameData::RateUsFiveStars), then closes.
    void OnOkClicked();
    /// Sends a vote of 0 and closes; `rated` stays as it was.
    void OnCloseClicked();
    /// Closes without sending a vote.
    void OnBackKey() override { Return(); }

protected:
    void OnAwake() override;
    void OnUpdateStart() override;

private:
    void UpdateStars();
};

}  // namespace game
