// The rate screen (stars, confirm, close, the store page for five stars) and the pause and exit
// screens, which stop the game and keep it silent while shown.

#include "ConsentFixture.h"

#include "engine/audio/AudioManager.h"
#include "game/services/Silencer.h"
#include "game/ui/consent/AppToBack.h"
#include "game/ui/consent/UIExit.h"
#include "game/ui/consent/UIPause.h"
#include "game/ui/consent/UIRateUs.h"

namespace {

using game::EUIType;
using game::UIController;
using game::UIRateUs;

// Exercises the rate, pause and exit screens through taps in a built world and checks what they
// leave behind: announced votes, opened addresses, saved flags, time scale and mute state. Both
// parameterised suites derive from this fixture, so they share its vote listener and its audio
// manager. The votes arrive through a static event, which is why the listener is tied to set-up
// and tear-down. The audio manager is null until a test calls StartAudio, which the freeze test
// does before Build.
class SmallScreensTest : public game::test::ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        voteListener = UIRateUs::OnVoteSent.Add([this](int vote) { votes.push_back(vote); });
    }
    void TearDown() override {
        // The listener captures this and the event is static, so a listener left behind would
        // write into the vector of a destroyed fixture.
        UIRateUs::OnVoteSent.Remove(voteListener);
        // The quitting test installs a handler that holds references to its own locals, so an
        // empty one takes its place before another test can trigger it.
        game::AppToBack::SetHandler({});
        audio.reset();
        ConsentFixture::TearDown();
    }
    // A wrong or missing screen is recorded here but does not stop the test, so callers assert the
    // returned pointer before using it.
    UIRateUs* OpenRate() {
        auto* s = dynamic_cast<UIRateUs*>(UIController::ShowWindow(EUIType::RateUsScreen));
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Adds each star's active flag as 0 or 1, so three lit stars give 3.
    static int LitStars(UIRateUs* s) {
        int lit = 0;
        for (auto& star : s->starsUpvote) lit += star->activeSelf();
        return lit;
    }
    void StartAudio() {
        engine::AudioConfig config = engine::AudioConfig::Defaults();
        config.output = engine::AudioOutput::Null;
        audio = std::make_unique<engine::AudioManager>(config);
    }

    engine::ListenerId voteListener = 0;
    std::vector<int> votes;
    std::unique_ptr<engine::AudioManager> audio;
};

// The number of stars tapped, counted from one, and whether confirming them should open the store
// page.
struct RateCase {
    int stars;
    bool opensStore;
};
class RateVoteTest : public SmallScreensTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateVoteTest, TheRateButtonWaitsForAStarAndTheVoteDecidesTheStorePage) {
    const RateCase c = GetParam();
    Build();
    UIRateUs* s = OpenRate();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->starsUpvote.size(), 5u);
    EXPECT_TRUE(Data().rateShowed) << "showing the screen marks it as shown";
    EXPECT_EQ(LitStars(s), 0);
    EXPECT_FALSE(s->btnOk->IsInteractable());
    ASSERT_TRUE(s->okLock);
    EXPECT_TRUE(s->okLock->activeSelf()) << "the waiting button shows a padlock, not only a darker tint";
    // This tap reaches a button that is not interactable yet, so neither a vote nor a closed
    // screen may follow.
    Tap(&s->btnOk->gameObject());
    EXPECT_TRUE(votes.empty()) << "the confirm button does nothing before a star";
    EXPECT_TRUE(s->IsShown());

    // Buttons are indexed from zero while votes count from one: four stars tap index 3, and that
    // single tap lights all four.
    Tap(&s->starButtons[c.stars - 1]->gameObject());
    EXPECT_EQ(s->currentVote, c.stars);
    EXPECT_EQ(LitStars(s), c.stars);
    EXPECT_TRUE(s->btnOk->IsInteractable());
    EXPECT_FALSE(s->okLock->activeSelf());
    Tap(&s->btnOk->gameObject());

    // The braces build a list with one element, so this also proves the vote was sent once: {4} is
    // a single vote of 4, not four entries.
    EXPECT_EQ(votes, std::vector<int>{c.stars});
    EXPECT_FALSE(s->IsShown());
    EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{STORE} : std::vector<std::string>{});
    game::NSGameData::GameData::ResetForTests();  // what was saved
    EXPECT_TRUE(Data().rated);
    EXPECT_EQ(Data().RateUsFiveStars, c.opensStore);
}

// Four and five sit on either side of the store rule, and one is the lowest vote. The name
// generator turns these into 4Stars, 5Stars and 1Stars.
INSTANTIATE_TEST_SUITE_P(Votes, RateVoteTest,
                         ::testing::Values(RateCase{4, false}, RateCase{5, true}, RateCase{1, false}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_F(SmallScreensTest, ClosingTheRateScreenSendsZeroKeepsItUnratedAndTheNextShowingStartsAfresh) {
    Build();
    UIRateUs* s = OpenRate();
    ASSERT_NE(s, nullptr);
    // Lighting the third star first shows that closing discards the choice: the announced vote is
    // 0, not 3.
    Tap(&s->starButtons[2]->gameObject());
    Tap(&s->btnClose->gameObject());
    EXPECT_EQ(votes, std::vector<int>{0});
    EXPECT_FALSE(s->IsShown());
    EXPECT_FALSE(Data().rated);
    EXPECT_TRUE(opened.empty());

    // The second showing returns the same object, so stars or a vote left from the first would
    // still be visible here.
    ASSERT_EQ(OpenRate(), s) << "the same screen, kept";
    EXPECT_EQ(s->currentVote, 0);
    EXPECT_EQ(LitStars(s), 0);
    EXPECT_FALSE(s->btnOk->IsInteractable());

    // A star counter beyond the stars is a set-up error: clamped to the last star.
    s->OnBtnStarClicked(9);
    EXPECT_EQ(s->currentVote, 5);
}

struct FreezeCase {
    EUIType type;
    bool soundOn;
};
class FreezeTest : public SmallScreensTest, public ::testing::WithParamInterface<FreezeCase> {};

// Sets the saved sound switch, opens the screen, lets frames pass and closes it again, comparing
// the mute state with the switch before and after.
TEST_P(FreezeTest, PauseAndExitStopTimeAndSoundAndClosingKeepsTheSavedSoundSwitch) {
    const FreezeCase c = GetParam();
    StartAudio();
    Build();
    Data().SetSoundEnabled(c.soundOn);
    game::Silencer::UpdateSound();
    // Confirms that the switch reached the audio manager, since otherwise the last check could
    // pass without the screen having restored anything.
    ASSERT_EQ(audio->IsMuted(), !c.soundOn);

    // The cast goes to the base class that both screens share, so one test body can reach the
    // close button of either.
    auto* s = dynamic_cast<game::FreezingScreen*>(UIController::ShowWindow(c.type));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(audio->IsMuted());
    const double gameTime = engine::Time::time();
    Frames(10);
    // Exact equality of doubles is fair here, because at time scale zero the ten frames add
    // nothing to game time.
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stands still";

    Tap(&s->btnClose->gameObject());
    EXPECT_FALSE(s->IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // With the saved switch off the sound must stay muted after closing, so a plain unmute would
    // fail this case.
    EXPECT_EQ(audio->IsMuted(), !c.soundOn);
}

INSTANTIATE_TEST_SUITE_P(Screens, FreezeTest,
                         ::testing::Values(FreezeCase{EUIType::PauseScreen, false},
                                           FreezeCase{EUIType::PauseScreen, true},
                                           FreezeCase{EUIType::ExitScreen, false},
                                           FreezeCase{EUIType::ExitScreen, true}),
                         [](const auto& info) {
                             // Each screen type appears twice, so the sound state is appended to
                             // keep the test names unique.
                             return std::string(game::UI_TYPES.Name(info.param.type)) +
                                    (info.param.soundOn ? "SoundOn" : "SoundOff");
                         });

TEST_F(SmallScreensTest, QuittingClosesTheExitScreenThenMovesTheGameToTheBack) {
    Build();
    std::vector<size_t> stackAtMove;
    // Records the stack size at the moment of the move. One entry of 0 proves both that the move
    // happened once and that the screen had already left the stack.
    game::AppToBack::SetHandler([&] { stackAtMove.push_back(controller->Stack().size()); });
    auto* s = dynamic_cast<game::UIExit*>(UIController::ShowWindow(EUIType::ExitScreen));
    ASSERT_NE(s, nullptr);
    Tap(&s->btnQuit->gameObject());
    EXPECT_EQ(stackAtMove, std::vector<size_t>{0}) << "moved once, after the screen closed";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs on in the background";
}

}  // namespace
