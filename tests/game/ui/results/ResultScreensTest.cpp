// The result screens, the second chance and the HUD over a small game scene with the shipped
// templates of those screens: what the player reads after a win or a loss, when taps go on, what
// each video gives, and how the countdown runs.

#include "game/levels/LevelFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/Layout.h"
#include "engine/window/OpenUrl.h"
#include "game/core/Finisher.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/PlayersSettings.h"
#include "game/services/AdsController.h"
#include "game/services/AppAnalytics.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UIController.h"
#include "game/ui/hud/UIFill.h"
#include "game/ui/hud/UiScreenIngame.h"
#include "game/ui/results/CurrencyAnimating.h"
#include "game/ui/results/ResultScreenComponents.h"
#include "game/ui/results/UiScreenFail.h"
#include "game/ui/results/UiScreenLevelDone.h"
#include "platform/Deployment.h"
#include "platform/localisation/Localization.h"
#include "platform/network/NetworkReachability.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using game::EUIType;
using game::UIController;
using game::UiScreenFail;
using game::UiScreenLevelDone;
using Outcome = game::AdsController::ERewardedOutcome;
using Session = game::StateGameManager::State;

const std::string ASSETS = HF_SOURCE_ASSETS_DIR;
constexpr const char* SOCIAL_PAGE = "https://houseflip.example.org/follow";

// A missing label gives a text that no expectation matches, so the check fails with a readable
// value and does not dereference null.
std::string TextOf(const engine::Ref<engine::ui::Text>& t) {
    return t ? t->text : "<none>";
}

template <typename C>
bool Visible(const engine::Ref<C>& c) {
    // Takes the parents into account, so a label under a hidden root counts as not visible, even
    // if its own flag is on.
    return c && c->gameObject().activeInHierarchy();
}
// For a reference to an object itself; as a non-template it is preferred over the template above.
bool Visible(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The first two values are written into the scene's GameSettings object, so they have to be chosen
// before Start builds it.
struct Options {
    bool levelOverReward = true;
    bool revive = false;
    glm::ivec2 screen{1080, 1920};
};

class ResultScreensTest : public game::test::LevelFixture {
protected:
    // Puts the static services into a known state, builds a scene whose screen table has the three
    // result screens and the HUD, and runs one frame. The table has no main menu, so the stack is
    // empty once a result screen is left.
    void Start(const Options& o = {}) {
        static bool registered = false;
        if (!registered) {
            game::RegisterScreenManagerComponents();
            game::RegisterResultScreenComponents();
            registered = true;
        }
        engine::Screen::SetDrawableSize(o.screen.x, o.screen.y);
        platform::Localization::SetLanguage("en");
        platform::Deployment::Current().Set(platform::Deployment::SOCIAL_PAGE_URL, SOCIAL_PAGE);
        // The opener captures this fixture, which is why TearDown replaces it before the fixture
        // is destroyed.
        engine::OpenUrl::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        game::PlayersSettings::ResetSharedForTests();
        WriteFile("data/PlayersSettings.json",
                  game::test::ReadWholeFile(ASSETS + "/data/PlayersSettings.json"));
        const std::vector<std::string> screens = {"LevelDoneScreen", "LevelFailScreen", "SecondChanceScreen"};
        // One table row for each screen; the comma goes before every row but the first, since JSON
        // allows none at the end.
        std::string rows;
        for (const std::string& t : screens)
            rows += fmt::format(R"({}{{"screenType":"{}","screenPrefab":"ui/{}.json"}})",
                                rows.empty() ? "" : ",", t, t);
        Build(fmt::format(R"(,{{"name":"Settings","components":[{{"type":"GameSettings",
                  "levelOverRewardEnabled":{},"reviveEnabled":{}}}]}},
              {{"name":"UI","components":[{{"type":"Canvas"}},
                {{"type":"UISettings","hudPrefab":"ui/GameHUD.json","screensPrefabs":[{}]}},
                {{"type":"UIController","screensRoot":"UI/Screens","hudRoot":"UI/Hud","waitingRoot":"UI",
                  "_uiSettings":"UI","gamePlay":"GameController","_stateGameManager":"Session"}}],
                "children":[{{"name":"Hud"}},{{"name":"Screens"}}]}})",
                          o.levelOverReward, o.revive, rows),
              [&] {
                  for (const std::string& t : screens)
                      Add("ui/" + t + ".json", game::test::ReadWholeFile(ASSETS + "/ui/" + t + ".json"));
                  Add("ui/GameHUD.json", game::test::ReadWholeFile(ASSETS + "/ui/GameHUD.json"));
              });
        ui = UIController::Instance();
        session = game::StateGameManager::Instance();
        ads = game::AdsController::Instance();
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
    // Everything reset here is static and would carry over into the next test, such as an
    // unreachable network or the count of continued levels.
    void TearDown() override {
        game::AdsController::ResetForTests();
        platform::NetworkReachability::Reset();
        engine::OpenUrl::SetOpener({});
        game::PlayersSettings::ResetSharedForTests();
        game::AppAnalytics::_continue = 0;
        LevelFixture::TearDown();
    }

    // Wins by way of the finish boxes, without simulating a jump. The result screen does not come
    // at once, so callers let time pass.
    void WinLevel() {
        session->PlayStart();
        ReachAllFinishBoxes();
    }
    // Raises the bottle's landing event directly, which ends the level as lost without any
    // physics.
    void LoseLevel() {
        session->PlayStart();
        bottle->OnPlayerLand.Invoke();
    }
    /// The level's progress as the bottle's travel would have left it (the level has ended).
    void SetProgress(float normalized) {
        // The controller only hands out its progress as const, so the cast is needed to write it.
        const_cast<game::ProgressChecker&>(game::GameController::Instance()->Progress())
            .CurrentProgressNormalized = normalized;
    }
    /// Frames until `seconds` of game time have passed.
    void Seconds(double seconds) { Frames(int(seconds / DT + 0.5)); }
    /// A video ready and the result screens' offer always drawn.
    void OfferVideos() {
        // A probability of 1 makes the random draw certain, so a missing offer has a cause other
        // than chance.
        Data().REWARDED_PROBABLILITY = 1.0f;
        ads->SetRewardedLoaded(true);
    }

    // Done and Fail return the same class and differ only in the screen type they ask for;
    // WinStatus tells the two apart at run time.
    UiScreenLevelDone* Done() const {
        return static_cast<UiScreenLevelDone*>(ui->Instantiated(EUIType::LevelDoneScreen));
    }
    UiScreenLevelDone* Fail() const {
        return static_cast<UiScreenLevelDone*>(ui->Instantiated(EUIType::LevelFailScreen));
    }
    UiScreenFail* Chance() const {
        return static_cast<UiScreenFail*>(ui->Instantiated(EUIType::SecondChanceScreen));
    }
    game::UiScreenIngame* Hud() const { return static_cast<game::UiScreenIngame*>(ui->Hud()); }
    EUIType Top() const { return ui->TopScreen() ? ui->TopScreen()->ScreenType() : EUIType::Reserved6; }
    // Raises the tap area's event directly, so whether the tap counts is decided by the screen's
    // own handler.
    void Tap(UiScreenLevelDone* s) { s->tapArea->onTap.Invoke(); }

    /// The saved document as the store holds it now.
    nlohmann::json Saved() const {
        // With nothing saved the result is an empty object, not a parse error.
        return nlohmann::json::parse(prefs->GetString(game::NSGameData::GameData::SAVE_KEY, "{}"));
    }
    static bool SavedUnlocked(const nlohmann::json& doc, game::EPlayerType type) {
        for (const auto& r : doc["bottlesStates"])
            if (r["PlayerType"] == int(type)) return r["isUnlocked"].get<bool>();
        // A bottle type with no saved record counts as locked.
        return false;
    }

    UIController* ui = nullptr;
    game::StateGameManager* session = nullptr;
    game::AdsController* ads = nullptr;
    std::vector<std::string> opened;
};

// ---- Level complete ----

TEST_F(ResultScreensTest, TheFirstWinShowsPlus75WhileTheCounterShowsTheBalanceBeforeThem) {
    // The balance goes from 40 to 40 + 75 = 115 in the data, while the counter stays at 40 until
    // the next change.
    Start();
    Data().AddCurrency(40);
    WinLevel();
    // The screen is up by 0.55 s after the level ends; the tests below use the same wait.
    Seconds(0.55);
    UiScreenLevelDone* s = Done();
    ASSERT_TRUE(s && s->IsShown());
    EXPECT_TRUE(s->WinStatus);
    EXPECT_EQ(Data().VipGems, 115);
    EXPECT_EQ(TextOf(s->gemsLabel), "+75");
    EXPECT_TRUE(Visible(s->gemsLabel));
    EXPECT_EQ(TextOf(s->diamondsValueText), "40");
    EXPECT_EQ(TextOf(s->txtHeader), "Level complete!");
    EXPECT_EQ(Data().calculatedOnLevelInt, 1);
    EXPECT_EQ(Data().currentLevelReward, 75);
    EXPECT_EQ(TextOf(s->multyKoefButtonText), "Free gift") << "the gift's caption in the player's language";

    Data().AddCurrency(5);
    // 115 + 5 = 120: the counter jumps to the whole balance and does not just add 5 to the 40 it
    // showed.
    EXPECT_EQ(TextOf(s->diamondsValueText), "120") << "the next change shows the full balance";
}

struct RewardCase {
    // The progress as it stands when the screen opens, not the one the level was played at.
    int progressAfterWin;
    int coins;
};

class LevelRewardTest : public ResultScreensTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LevelRewardTest, TheWonScreenShowsTheRewardOfTheProgressLevelReached) {
    Start();
    WinLevel();
    // Set between the win and the showing, which works because the reward is worked out when the
    // screen opens.
    Data().SetProgressLvl(GetParam().progressAfterWin);
    Seconds(0.55);
    ASSERT_TRUE(Done() && Done()->IsShown());
    EXPECT_EQ(TextOf(Done()->gemsLabel), "+" + std::to_string(GetParam().coins));
    EXPECT_EQ(Data().VipGems, GetParam().coins);
    // The counter holds the balance from before the reward, and this test starts with no coins.
    EXPECT_EQ(TextOf(Done()->diamondsValueText), "0");
}

// Pairs on both sides of each step: 75 coins up to progress 4, 150 from 5 to 29, 225 from 30 to 59
// and 300 at 60.
INSTANTIATE_TEST_SUITE_P(ProgressLevels, LevelRewardTest,
                         ::testing::Values(RewardCase{4, 75}, RewardCase{5, 150}, RewardCase{29, 150},
                                           RewardCase{30, 225}, RewardCase{59, 225}, RewardCase{60, 300}));

// ---- Percentages ----

struct PercentCase {
    float progress;
    // Chooses the screen that is read: the second chance with a bare percentage, or the lost
    // screen with the word after it.
    bool secondChance;
    std::string expected;
};

class PercentTest : public ResultScreensTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentTest, ALostLevelReadsItsProgressCutDownAndNeverAHundred) {
    const PercentCase& c = GetParam();
    Start({.revive = c.secondChance});
    // The second chance needs both the build switch and a loaded video. The video is set after
    // Start, which is where `ads` gets its value.
    if (c.secondChance) ads->SetRewardedLoaded(true);
    LoseLevel();
    // The level is over but the screen has not opened yet, so the value is in place when the
    // screen reads it.
    SetProgress(c.progress);
    Seconds(0.55);
    if (c.secondChance) {
        ASSERT_EQ(Top(), EUIType::SecondChanceScreen);
        EXPECT_EQ(TextOf(Chance()->completePercentText), c.expected);
    } else {
        ASSERT_EQ(Top(), EUIType::LevelFailScreen);
        EXPECT_FALSE(Fail()->WinStatus);
        EXPECT_EQ(TextOf(Fail()->txtHeader), c.expected);
        EXPECT_FALSE(Visible(Fail()->gemsLabel));
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, PercentTest,
                         ::testing::Values(PercentCase{0.996f, false, "99% completed"},
                                           PercentCase{0.004f, false, "0% completed"},
                                           PercentCase{1.0f, false, "99% completed"},
                                           PercentCase{0.0f, true, "0%"}, PercentCase{1.0f, true, "99%"},
                                           PercentCase{0.637f, true, "63%"}));

// ---- The video offer ----

struct OfferCase {
    bool won;
    // The build switch; the video itself is ready and drawn in every case, so the switch alone
    // decides.
    bool levelOverReward;
};

class VideoOfferTest : public ResultScreensTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(VideoOfferTest, TheVideoButtonShowsAfterTheDelayOnlyWhenTheBuildAllowsIt) {
    const OfferCase& c = GetParam();
    Start({.levelOverReward = c.levelOverReward});
    OfferVideos();
    c.won ? WinLevel() : LoseLevel();
    Seconds(0.55);
    UiScreenLevelDone* s = c.won ? Done() : Fail();
    ASSERT_TRUE(s && s->IsShown());
    // The screen has only just opened at 0.55 s; the second wait takes it past its half-second
    // delay.
    EXPECT_FALSE(s->IsRewardButtonShown()) << "hidden during the first half second";
    Seconds(0.55);
    EXPECT_EQ(s->IsRewardButtonShown(), c.levelOverReward);
    // The flag in the data belongs to the gift of the won screen, so it stays false for a lost
    // level even when that screen's video button shows.
    EXPECT_EQ(Data().isRewardButtonShown, c.won && c.levelOverReward);
}

INSTANTIATE_TEST_SUITE_P(Switch, VideoOfferTest,
                         ::testing::Values(OfferCase{true, false}, OfferCase{false, false},
                                           OfferCase{true, true}, OfferCase{false, true}));

TEST_F(ResultScreensTest, NoGiftIsOfferedOnceEveryNonPremiumBottleIsUnlocked) {
    Start();
    OfferVideos();
    // Unlocks every record, so the list of bottles to give is empty although a video is ready and
    // the draw is certain.
    for (auto& record : Data().bottlesStates) record.isUnlocked = true;
    WinLevel();
    Seconds(1.1);
    ASSERT_TRUE(Done()->IsShown());
    EXPECT_TRUE(Done()->playersLocked.empty());
    EXPECT_FALSE(Done()->IsRewardButtonShown());
    EXPECT_FALSE(Data().isRewardButtonShown);
    // At 1.1 s only the basic half second has passed since the showing; with a gift on offer taps
    // would have to wait longer.
    EXPECT_TRUE(Done()->CanContinue()) << "no gift: no extra wait";
}

TEST_F(ResultScreensTest, TheGiftDrawIsMadeOncePerProgressLevel) {
    Start();
    WinLevel();
    Seconds(0.55);
    ASSERT_FALSE(Data().isRewardButtonShown) << "no video ready: no gift";
    // Shown again for the same level (the app came back to it): the earlier texts and draw stand.
    OfferVideos();
    UIController::ShowWindow(EUIType::LevelDoneScreen);
    Seconds(0.55);
    // An offer would now be certain if it were drawn again, so the hidden button shows that the
    // first draw for this level was kept.
    EXPECT_FALSE(Done()->IsRewardButtonShown());
    EXPECT_EQ(TextOf(Done()->gemsLabel), "+75");
}

// The background fades in, unless the level-fail screen comes over a second chance that is still
// on offer (then it stands dimmed at once, as the screen below was).
TEST_F(ResultScreensTest, TheBackgroundFadesInAfterAWinAndStandsDimmedOverASecondChance) {
    Start({.revive = true});
    WinLevel();
    Seconds(0.55);
    const engine::ui::Image* dim = Done()->fadeAnimator->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(dim, nullptr);
    // The full dimming is read from the first key of the first track of the Idle clip, so the test
    // follows the template and not a copied number.
    const float full = Done()->fadeAnimator->controller->FindClip("Idle")->tracks[0].keys[0].value.x;
    EXPECT_LT(dim->color.a, full * 0.5f) << "fading in";
    Seconds(0.4);
    EXPECT_NEAR(dim->color.a, full, 1e-3f);

    Seconds(0.6);
    Tap(Done());
    // The video is made ready only now. Had it been ready for the win, the screen could have
    // offered a gift, and the tap above would have come too early.
    ads->SetRewardedLoaded(true);
    LoseLevel();
    Seconds(0.55);
    ASSERT_EQ(Top(), EUIType::SecondChanceScreen);
    // Clicked directly, before the decline button would have appeared on the screen.
    Chance()->noThanksBtn->Click();
    const engine::ui::Image* failDim = Fail()->fadeAnimator->gameObject().GetComponent<engine::ui::Image>();
    // No frame has run since the click, so a fade could not have reached the full value yet.
    EXPECT_NEAR(failDim->color.a,
                Fail()->fadeAnimator->controller->FindClip("Idle")->tracks[0].keys[0].value.x, 1e-3f);
}

// ---- Taps ----

TEST_F(ResultScreensTest, TapsInTheFirstHalfSecondAreIgnoredThenOneTapRestartsALostLevel) {
    Start();
    LoseLevel();
    Seconds(0.55);
    UiScreenLevelDone* s = Fail();
    ASSERT_TRUE(s && s->IsShown());
    // About 0.85 s after the loss, which is still inside the first half second of the screen.
    Seconds(0.3);
    Tap(s);
    EXPECT_EQ(session->CurrentState(), Session::GameFinish);
    EXPECT_FALSE(Visible(s->continueLabel));
    Seconds(0.25);
    EXPECT_TRUE(Visible(s->continueLabel));
    // Leftovers of the lost level, set by hand so that the checks below can show that the tap
    // clears them.
    Data().coinsOnThisLvl = 20;
    game::BonusLevels::LavaPlaced = true;
    Tap(s);
    EXPECT_EQ(session->CurrentState(), Session::MainMenu);
    EXPECT_EQ(Top(), EUIType::Reserved6) << "the test scene has no main menu";
    EXPECT_FALSE(s->IsShown());
    // Progress does not move after a loss, so the restart is of the same level.
    EXPECT_EQ(Data().ProgressLvl(), 0) << "the same level again";
    EXPECT_EQ(Data().coinsOnThisLvl, 0);
    EXPECT_FALSE(game::BonusLevels::LavaPlaced);
}

// The screen opens about 0.5 s after the win and holds taps for 0.5 + 2 s while it offers a gift,
// so they count from about 3.0 s. The tap at 0.55 + 2.3 = 2.85 s is ignored and the one at 3.05 s
// goes through.
TEST_F(ResultScreensTest, AWonScreenOfferingTheGiftWaitsTwoSecondsMoreThenGoesToTheNextLevel) {
    Start();
    OfferVideos();
    WinLevel();
    Seconds(0.55);
    UiScreenLevelDone* s = Done();
    Seconds(2.3);
    ASSERT_TRUE(s->IsRewardButtonShown());
    EXPECT_FALSE(Visible(s->continueLabel));
    Tap(s);
    EXPECT_EQ(session->CurrentState(), Session::GameFinish);
    Seconds(0.2);
    ASSERT_TRUE(s->CanContinue());
    EXPECT_TRUE(Visible(s->continueLabel));
    Tap(s);
    EXPECT_EQ(session->CurrentState(), Session::MainMenu);
    EXPECT_EQ(Data().ProgressLvl(), 1);
    // Moving on withdraws the offer, so the flag does not reach the next level.
    EXPECT_FALSE(Data().isRewardButtonShown);
}

// ---- The gift bottle ----

TEST_F(ResultScreensTest, TheGiftBottleIsUnlockedAndSavedAtOnceButSelectedOnlyByTheTapOn) {
    Start();
    OfferVideos();
    WinLevel();
    Seconds(1.1);
    UiScreenLevelDone* s = Done();
    ASSERT_TRUE(s->IsRewardButtonShown());
    // Must be above zero, since the gift is taken from this list.
    const size_t lockedBefore = s->playersLocked.size();
    ASSERT_GT(lockedBefore, 0u);
    s->btnReward->Click();
    ads->SimulateRewarded(Outcome::Watched);

    const game::EPlayerType gift = s->playersNew;
    // The list still holds the gift after it was given, so it can be checked against what was on
    // offer.
    EXPECT_TRUE(std::any_of(s->playersLocked.begin(), s->playersLocked.end(),
                            [&](const auto& r) { return r.PlayerType == gift; }));
    EXPECT_TRUE(Data().IsPlayerUnlocked(gift));
    const nlohmann::json saved = Saved();
    EXPECT_TRUE(SavedUnlocked(saved, gift)) << "saved at once";
    // Unlocking and selecting are separate saves: the stored document already has the bottle
    // unlocked while the default one is still current.
    EXPECT_EQ(saved["CurrentPlayer"], int(game::EPlayerType::BottleDefault)) << "not selected yet";
    EXPECT_EQ(Data().CurrentPlayer(), game::EPlayerType::BottleDefault);
    EXPECT_FALSE(s->IsRewardButtonShown());

    ASSERT_TRUE(Visible(s->bottleRoot));
    ASSERT_TRUE(s->modelObj);
    EXPECT_EQ(s->modelObj->transform().Parent(), &s->bottleRoot->transform());
    // The model brings its own child objects, so the layer has to be set on each renderer's object
    // and not on the root alone.
    for (auto* r : s->modelObj->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(r->gameObject().layer(), engine::Layers::UI) << r->gameObject().name;
    ASSERT_NE(s->playerData, nullptr);
    EXPECT_EQ(s->playerData->PlayerType, gift);

    // Sits out the longer wait of a screen with a gift, so that the next tap counts.
    Seconds(2.1);
    Tap(s);
    EXPECT_EQ(session->CurrentState(), Session::MainMenu);
    EXPECT_EQ(Data().CurrentPlayer(), gift);
    EXPECT_EQ(Saved()["CurrentPlayer"], int(gift));
    // The tap consumes the pending gift, so a later showing does not select it again.
    EXPECT_EQ(s->playerData, nullptr);
}

TEST_F(ResultScreensTest, ACancelledGiftVideoGivesNothingAndTheButtonStays) {
    Start();
    OfferVideos();
    WinLevel();
    Seconds(1.1);
    UiScreenLevelDone* s = Done();
    // A copy of all records, so the comparison below notices a change to any bottle and not only
    // to one.
    const auto states = Data().bottlesStates;
    s->btnReward->Click();
    ads->SimulateRewarded(Outcome::ClosedEarly);
    EXPECT_EQ(Data().bottlesStates, states);
    EXPECT_TRUE(s->IsRewardButtonShown());
    EXPECT_FALSE(Visible(s->bottleRoot));
}

// ---- The lost screen's video ----

TEST_F(ResultScreensTest, TheLostScreensVideoGivesAHundredCoinsThatFlyToTheCounter) {
    // The balance starts at 30. A video that fails to display leaves it there, and a watched one
    // makes it 30 + 100 = 130.
    Start();
    OfferVideos();
    Data().AddCurrency(30);
    LoseLevel();
    Seconds(1.1);
    UiScreenLevelDone* s = Fail();
    ASSERT_TRUE(s->IsRewardButtonShown());
    EXPECT_EQ(TextOf(s->multyKoefButtonText), "+100");
    s->btnReward->Click();
    ads->SimulateRewarded(Outcome::DisplayFailed);
    EXPECT_EQ(Data().VipGems, 30);
    EXPECT_TRUE(s->IsRewardButtonShown()) << "it can be tapped again";

    // A video is made ready again for the second try.
    ads->SetRewardedLoaded(true);
    s->btnReward->Click();
    ads->SimulateRewarded(Outcome::Watched);
    EXPECT_EQ(Data().VipGems, 130);
    // Unlike the won screen, the counter shows the new balance at once while the coins are still
    // flying.
    EXPECT_EQ(TextOf(s->diamondsValueText), "130");
    EXPECT_EQ(TextOf(s->flyingGemsText), "+100");
    EXPECT_TRUE(Visible(s->flyingGems->flyingGemsLabel));
    EXPECT_TRUE(s->flyingGems->IsFlying());
    EXPECT_FALSE(s->IsRewardButtonShown());
}

// The coins home in on the counter's coin and the effect ends with their lifetime.
TEST_F(ResultScreensTest, FlyingCoinsHomeInOnTheCounterAndStopWhenTheyDie) {
    Start();
    LoseLevel();
    Seconds(0.55);
    game::CurrencyAnimating* effect = Fail()->flyingGems.Get();
    ASSERT_NE(effect, nullptr);
    engine::ParticleSystem* coins = effect->coinsParticles.Get();
    auto* screenRect = Fail()->gameObject().GetComponent<engine::ui::RectTransform>();
    const glm::vec2 screenAt = screenRect->anchoredPosition;
    // Starts the effect directly, without a video, so only the movement of the coins is under
    // test.
    effect->On();
    // All particles exist as soon as On returns, before any frame has run.
    ASSERT_EQ(coins->particleCount(), game::CurrencyAnimating::PARTICLE_COUNT);
    EXPECT_EQ(screenRect->anchoredPosition, screenAt) << "only the effect moves";
    // The effect's own rectangle is placed on the start rectangle, to within one pixel.
    EXPECT_LT(glm::distance(effect->thisTransform->ScreenRect().Center(),
                            effect->targetFrom->ScreenRect().Center()),
              1.0f);
    const glm::vec2 targetPx = effect->targetTo->ScreenRect().Center();
    // The target is known in screen pixels and the particles in the frame of their own object, so
    // the target is converted before measuring.
    auto meanDistance = [&] {
        const glm::vec2 target = engine::ui::detail::ResolveFrame(coins->gameObject()).FromPixels(targetPx);
        float sum = 0;
        for (const engine::Particle& p : coins->Particles())
            sum += glm::distance(glm::vec2(p.position), target);
        // Dividing by at least one keeps the result defined when no particle is left.
        return sum / float(std::max(1, coins->particleCount()));
    };
    const float start = meanDistance();
    EXPECT_GT(start, 500.0f) << "they start at the video button, far from the counter";
    Seconds(1.0);
    // For a start at 600 units the mean distance would have to be below 60 after one second.
    EXPECT_LT(meanDistance(), start * 0.1f);
    Seconds(1.5);
    EXPECT_FALSE(effect->IsFlying());
    EXPECT_EQ(coins->particleCount(), 0);
}

// A template that names another rectangle as the effect's own (a "." is the template's root)
// must not carry that rectangle along.
TEST_F(ResultScreensTest, AFlyingCoinsEffectMovesOnlyItsOwnRectangle) {
    Start();
    // The template names its root as the effect's rectangle, and From lies at (300, -500) below
    // that root.
    Add("ui/Fly.json", R"({"name":"Fly","components":[{"type":"RectTransform"}],"children":[
        {"name":"From","components":[{"type":"RectTransform","anchoredPosition":[300,-500]}]},
        {"name":"Effect","components":[{"type":"RectTransform"},
          {"type":"CurrencyAnimating","thisTransform":".","targetFrom":"From","targetTo":"From"}]}]})");
    engine::GameObject* fly =
        world->Instantiate("ui/Fly.json", &UIController::Instance()->ScreensRoot()->transform());
    ASSERT_NE(fly, nullptr);
    // Index 1 is the Effect object; From is the first child.
    auto* effect = fly->transform().Children()[1]->gameObject().GetComponent<game::CurrencyAnimating>();
    effect->On();
    // The root stays at zero although the template names it, and the effect replaces the reference
    // with the rectangle on its own object. That one moves to From's position.
    EXPECT_EQ(fly->GetComponent<engine::ui::RectTransform>()->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(effect->thisTransform.Get(), effect->gameObject().GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(effect->thisTransform->anchoredPosition, glm::vec2(300.0f, -500.0f));
}

// ---- Instagram ----

TEST_F(ResultScreensTest, TheInstagramRewardIsGivenOnTheTapOnceForEver) {
    Start();
    LoseLevel();
    Seconds(0.55);
    UiScreenLevelDone* s = Fail();
    ASSERT_TRUE(Visible(s->btnInsta));
    s->btnInsta->Click();
    EXPECT_EQ(opened, std::vector<std::string>{SOCIAL_PAGE});
    // The reward comes with the tap itself; nothing has to report back from the opened page.
    EXPECT_EQ(Data().VipGems, 1000);
    EXPECT_FALSE(Visible(s->btnInsta));
    EXPECT_EQ(TextOf(s->flyingGemsText), "+1000");
    EXPECT_TRUE(s->flyingGems->IsFlying());
    EXPECT_EQ(Saved()["instagramClicked"], true);

    // The next showings, on either screen object, never show it again.
    Seconds(0.6);
    // More than half a second has passed since the reward, so this tap leaves the lost screen.
    Tap(s);
    WinLevel();
    Seconds(0.55);
    // The won screen is a different object from the one that was tapped, so the button must depend
    // on the saved flag and not on the screen's own state.
    EXPECT_FALSE(Visible(Done()->btnInsta));
}

struct InstaCase {
    std::string name;
    bool clickedBefore;
    // An integer preference kept outside the saved game document; a value above zero counts as a
    // reward already taken.
    int storedSetting;
    bool online;
    bool shown;
};

class InstagramButtonTest : public ResultScreensTest, public ::testing::WithParamInterface<InstaCase> {};

TEST_P(InstagramButtonTest, TheButtonShowsOnlyOnlineAndUntilTheRewardWasTaken) {
    const InstaCase& c = GetParam();
    // Written before Start, so it is already stored when the scene is built.
    prefs->SetInt(UiScreenLevelDone::INSTAGRAM_PREF, c.storedSetting);
    Start();
    Data().instagramClicked = c.clickedBefore;
    if (!c.online) platform::NetworkReachability::Set(platform::ENetworkReachability::NotReachable);
    WinLevel();
    Seconds(0.55);
    EXPECT_EQ(Visible(Done()->btnInsta), c.shown);
    // In the StoredSetting case the data flag was false before the win and is true now, so the
    // screen takes the stored setting over when it shows.
    EXPECT_EQ(Data().instagramClicked, c.clickedBefore || c.storedSetting > 0);
}

// The last argument names the instances after each case's own name, so a failure reads as
// "Offline" and not as an index.
INSTANTIATE_TEST_SUITE_P(States, InstagramButtonTest,
                         ::testing::Values(InstaCase{"Fresh", false, 0, true, true},
                                           InstaCase{"TakenBefore", true, 0, true, false},
                                           InstaCase{"StoredSetting", false, 1, true, false},
                                           InstaCase{"Offline", false, 0, false, false}),
                         [](const auto& info) { return info.param.name; });

// ---- Second chance ----

class SecondChanceTest : public ResultScreensTest {
protected:
    // Ends on the very frame the screen appears, with a limit of 60 frames so that a screen that
    // does not come fails the test and does not hang it.
    void LoseWithSecondChance() {
        Start({.revive = true});
        ads->SetRewardedLoaded(true);
        LoseLevel();
        // From the frame the screen shows on, so times below count from its showing.
        for (int i = 0; i < 60 && Top() != EUIType::SecondChanceScreen; ++i) Frames(1);
        ASSERT_EQ(Top(), EUIType::SecondChanceScreen);
        chance = Chance();
    }
    // Listed from the bottom to the top of the stack.
    std::vector<EUIType> StackTypes() const {
        std::vector<EUIType> out;
        for (game::UIScreen* s : ui->Stack()) out.push_back(s->ScreenType());
        return out;
    }
    UiScreenFail* chance = nullptr;
};

TEST_F(SecondChanceTest, DeclineShowsAfterOneSecondAndTheFailScreenOpensAfterThree) {
    LoseWithSecondChance();
    Data().AddCurrency(12);
    EXPECT_FALSE(chance->IsDeclineShown());
    // The decline button is due at 1 s: absent at 0.95 s, present at 1.05 s.
    Seconds(0.95);
    EXPECT_FALSE(chance->IsDeclineShown());
    Seconds(0.1);
    EXPECT_TRUE(chance->IsDeclineShown());
    // After 1.05 s of a 3 s countdown 1.95 s are left, so the ring stands at 1.95 / 3 = 0.65.
    EXPECT_NEAR(chance->secondChanceTimeImage->fillAmount, 1.95f / 3.0f, 1e-3f);
    // The total is now 2.95 s, just short of the end; the next step makes it 3.05 s.
    Seconds(1.9);
    EXPECT_EQ(Top(), EUIType::SecondChanceScreen);
    Seconds(0.1);
    // The lost screen is pushed over the second chance, which stays on the stack with its content
    // hidden.
    EXPECT_EQ(StackTypes(), (std::vector<EUIType>{EUIType::SecondChanceScreen, EUIType::LevelFailScreen}));
    EXPECT_TRUE(Fail()->IsShown());
    EXPECT_FALSE(Visible(chance->secondChanceRoot));
    EXPECT_EQ(TextOf(Fail()->diamondsValueText), "12");
}

TEST_F(SecondChanceTest, DecliningPushesTheFailScreenAtOnce) {
    LoseWithSecondChance();
    Seconds(1.1);
    chance->noThanksBtn->Click();
    EXPECT_EQ(StackTypes(), (std::vector<EUIType>{EUIType::SecondChanceScreen, EUIType::LevelFailScreen}));
    EXPECT_FALSE(chance->IsShown());
    // 1.1 + 3.0 s is past the countdown's length, so one still running would have opened the lost
    // screen again.
    Seconds(3.0);
    EXPECT_EQ(ui->Stack().size(), 2u) << "the countdown stopped";
}

TEST_F(SecondChanceTest, TheCountdownStandsStillDuringAVideoAndAWatchedOneContinuesTheLevel) {
    LoseWithSecondChance();
    Seconds(1.0);
    // About 2 s are left here, and the 30 s video below must not use them up.
    const float left = chance->secondChanceCounter;
    chance->continueBtn->Click();
    ASSERT_TRUE(ads->IsRewardedPlaying());
    ads->SimulateRewardedDisplayed();
    Seconds(30.0);
    EXPECT_EQ(Top(), EUIType::SecondChanceScreen);
    EXPECT_FLOAT_EQ(chance->secondChanceCounter, left);
    ads->SimulateRewarded(Outcome::Watched);
    EXPECT_EQ(session->CurrentState(), Session::GamePlay);
    // Continuing clears all screens and brings the HUD back.
    EXPECT_TRUE(ui->Stack().empty());
    EXPECT_TRUE(Hud()->IsShown());
    EXPECT_EQ(game::AppAnalytics::_continue, 1);
}

TEST_F(SecondChanceTest, AfterACancelledVideoTheTimeLeftWhenItStartedRunsOut) {
    LoseWithSecondChance();
    Seconds(1.0);
    chance->continueBtn->Click();
    // Nothing reports the video as displayed in this test, so the countdown must stop with the
    // click itself.
    Seconds(30.0);
    ads->SimulateRewarded(Outcome::ClosedEarly);
    EXPECT_EQ(game::AppAnalytics::_continue, 0);
    // About 2 s were left at the click: 1.95 s later the screen still stands, and at 2.05 s the
    // time is over.
    Seconds(1.95);
    EXPECT_EQ(Top(), EUIType::SecondChanceScreen);
    Seconds(0.1);
    EXPECT_EQ(Top(), EUIType::LevelFailScreen);
    EXPECT_EQ(session->CurrentState(), Session::GameFinish);
}

TEST_F(SecondChanceTest, EachShowingStartsTheCountdownAfresh) {
    LoseWithSecondChance();
    Seconds(3.1);
    ASSERT_EQ(Top(), EUIType::LevelFailScreen);
    // The lost screen also ignores taps during its first half second.
    Seconds(0.6);
    Tap(Fail());
    ads->SetRewardedLoaded(true);
    LoseLevel();
    Seconds(0.55);
    ASSERT_EQ(Top(), EUIType::SecondChanceScreen);
    EXPECT_TRUE(Visible(chance->secondChanceRoot));
    EXPECT_FALSE(chance->IsDeclineShown());
    // At 0.55 s the new showing is only a few frames old, which is what the tolerance of 0.05 s
    // allows for.
    EXPECT_NEAR(chance->secondChanceCounter, chance->secondChanceTime, 0.05f);
}

// ---- HUD ----

TEST_F(ResultScreensTest, TheHudNumbersTheLevelsFromOneAndFollowsProgressAndCoinsAtOnce) {
    Start();
    session->PlayStart();
    game::UiScreenIngame* hud = Hud();
    ASSERT_TRUE(hud && hud->IsShown());
    game::UIFill* bar = hud->levelProgress.Get();
    // The first label is the level being played and the second the one after it, both one above
    // the stored progress.
    EXPECT_EQ(TextOf(bar->labelA), "1");
    EXPECT_EQ(TextOf(bar->labelB), "2");
    EXPECT_EQ(TextOf(hud->gemsLabel), "0");

    Data().AddCurrency(10);  // what a picked-up coin does
    // No frame runs between the change and the check, so the label follows the balance event and
    // not a per-frame refresh.
    EXPECT_EQ(TextOf(hud->gemsLabel), "10");
    Data().MinusCurrency(4);
    EXPECT_EQ(TextOf(hud->gemsLabel), "6");

    // The fill follows the in-room progress (set by the bottle's travel while the level runs).
    ReachAllFinishBoxes();
    // The level is ended first; while it runs, the bottle's travel sets this value and would
    // overwrite 0.4.
    SetProgress(0.4f);
    // The fill is checked after one frame, unlike the coin label, which was right at once.
    Frames(1);
    EXPECT_FLOAT_EQ(bar->levelProgress->fillAmount, 0.4f);

    // Won, on to the next level: the numbers move on.
    Seconds(1.1);
    Tap(Done());
    session->PlayStart();
    EXPECT_EQ(TextOf(bar->labelA), "2");
    EXPECT_EQ(TextOf(bar->labelB), "3");
}

// Pairs a screen size with the expected vertical position of the progress bar; lower values are
// further down.
struct NarrowCase {
    glm::ivec2 screen;
    float barY;
};

class HudNarrowTest : public ResultScreensTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(HudNarrowTest, OnATallScreenTheProgressBarMovesDown) {
    Start({.screen = GetParam().screen});
    session->PlayStart();
    auto* rect = Hud()->levelProgress->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, GetParam().barY);
}

// The taller screen is compared with the HUD's own constant, while -80 is the position on the 1080
// by 1920 screen.
INSTANTIATE_TEST_SUITE_P(Screens, HudNarrowTest,
                         ::testing::Values(NarrowCase{{1080, 1920}, -80.0f},
                                           NarrowCase{{1080, 2340},
                                                      game::UiScreenIngame::NARROW_PROGRESS_Y}));

}  // namespace
