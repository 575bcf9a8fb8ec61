// The shop screen: the random unlock and its price, selecting bottles, video bottles, the
// Instagram bottle, the coins-for-a-video gift, and which buttons each page shows.

#include "ShopFixture.h"

#include "engine/tween/TweenAnimation.h"
#include "game/data/GamePresets.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using game::EPlayerGroupType;
using game::EPlayerType;
using Outcome = game::AdsController::ERewardedOutcome;
using game::test::ShopFixture;

// Adds helpers to the fixture for the coin balance, the state of the unlock button, slices of the
// catalog and rewarded videos. They act through the game data, ads and widgets, so the tests see
// the same reactions as play does.
class ShopScreenTest : public ShopFixture {
protected:
    // Takes away the whole balance and then adds the wanted amount, so 5000 becomes 0 and then
    // 999. Using the currency calls instead of writing VipGems lets the shop follow: the tests
    // read its labels right afterwards without running a frame.
    void SetBalance(int coins) {
        Data().MinusCurrency(Data().VipGems);
        Data().AddCurrency(coins);
    }
    // Returns whether the button can be clicked and, on each call, also checks that the cover and
    // the pulse agree with it. A disagreement is recorded as a failure but does not stop the test.
    bool UnlockEnabled() const {
        const bool clickable = shop->unlockRandomButton->IsInteractable();
        const bool covered = Visible(shop->unlockRandomButtonDisable);
        const bool pulsing = shop->unlockRandomButtonTween->IsPlaying();
        EXPECT_EQ(clickable, !covered) << "the cover shows exactly while the button is disabled";
        EXPECT_EQ(clickable, pulsing) << "the pulse plays exactly while the button is enabled";
        return clickable;
    }
    // Keeps the order of the input, so results can be compared with a plain vector instead of a
    // set.
    std::vector<EPlayerType> Unlocked(const std::vector<EPlayerType>& types) {
        std::vector<EPlayerType> out;
        for (EPlayerType t : types)
            if (Data().IsPlayerUnlocked(t)) out.push_back(t);
        return out;
    }
    // Cuts nine bottles out of the coin group in catalog order: index 0 gives entries 0 to 8,
    // index 1 gives 9 to 17. There is no bounds check, so the group must hold at least (index + 1)
    // * 9 entries.
    std::vector<EPlayerType> CoinPage(int index) {
        const auto coins = CatalogGroup(EPlayerGroupType::ForCurrency);
        return {coins.begin() + index * 9, coins.begin() + index * 9 + 9};
    }
    /// Watches a video for the gift or a tile: the video is made ready, the tap shows it, and it
    /// ends as given.
    void Video(const std::function<void()>& tap, Outcome outcome) {
        // Must come before the tap, because a tap without a ready video shows nothing.
        Ads().SetRewardedLoaded(true);
        tap();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(Ads().IsRewardedPlaying()) << "the tap showed no video";
        Ads().SimulateRewarded(outcome);
    }
};

TEST_F(ShopScreenTest, UnlockButtonNeedsTheWholePriceAndShowsIt) {
    // 999 and 1000 sit on either side of the price, so an off-by-one in the comparison shows up.
    struct Case {
        int balance;
        bool enabled;
    } cases[] = {{0, false}, {999, false}, {1000, true}, {5000, true}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        SetBalance(c.balance);
        // The premium records are always unlocked, so every coin bottle costs NEXT_BOTTLE_PRICE.
        EXPECT_EQ(TextOf(shop->unlockText), "1000");
        EXPECT_EQ(UnlockEnabled(), c.enabled);
        EXPECT_EQ(TextOf(shop->diamondsValueText), std::to_string(c.balance))
            << "the counter follows the balance";
    }
    // 1000 - 999 leaves 1 missing coin.
    SetBalance(999);
    EXPECT_EQ(TextOf(shop->unlockDisabledReasonText), "1 more coins needed");
}

TEST_F(ShopScreenTest, UnlockBuysARandomLockedBottleOfThePageOnScreenAndLightsItsTile) {
    Open();
    SetBalance(1000);
    const std::vector<EPlayerType> page = CoinPage(0);
    // Ids are remembered instead of pointers, so the later comparison stays valid even if the
    // purchase were to replace a tile or its model.
    std::map<EPlayerType, engine::ObjectId> tiles, models;
    for (EPlayerType t : page) {
        tiles[t] = Tile(t)->Id();
        models[t] = Tile(t)->ModelObj()->Id();
    }
    const EPlayerType current = Data().CurrentPlayer();
    // The draw is random, so the test cannot name the bottle in advance. It finds it afterwards by
    // comparing what is unlocked on the page.
    Click(shop->unlockRandomButton);

    const std::vector<EPlayerType> now = Unlocked(page);
    ASSERT_EQ(now.size(), 2u) << "the default bottle and the bought one";
    // The page contains the default bottle, which was unlocked from the start; whichever of the
    // two entries is not the default is the purchase.
    const EPlayerType bought = now[0] == EPlayerType::BottleDefault ? now[1] : now[0];
    EXPECT_EQ(Data().VipGems, 0);
    EXPECT_EQ(TextOf(shop->diamondsValueText), "0");
    EXPECT_FALSE(UnlockEnabled());
    EXPECT_EQ(Data().CurrentPlayer(), current) << "the bought bottle is not selected";
    // The same tile with the same model, now lit.
    game::VitrinePlayerItemView* tile = Tile(bought);
    EXPECT_EQ(tile->Id(), tiles[bought]);
    EXPECT_EQ(tile->ModelObj()->Id(), models[bought]);
    EXPECT_TRUE(tile->IsModelLit());
    // Opaque black is the colour the body must no longer have once the tile is lit.
    EXPECT_NE(BodyColor(*tile), glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(Visible(tile->lockIconImage));
    EXPECT_TRUE(StoredUnlocked(bought)) << "saved at once";
}

TEST_F(ShopScreenTest, UnlockDrawsOnlyFromTheLockedBottlesOfTheCurrentCoinPage) {
    Open();
    GoToPage(1);
    const std::vector<EPlayerType> second = CoinPage(1);
    std::set<EPlayerType> drawn;
    // The second page starts with all nine bottles locked, so nine purchases must empty it.
    // Drawing an owned bottle, or one from another page, would leave the count below i + 1.
    for (int i = 0; i < 9; ++i) {
        // Each purchase spends the full 1000, so the balance is filled up again before the next
        // one.
        SetBalance(1000);
        ASSERT_TRUE(UnlockEnabled()) << i;
        Click(shop->unlockRandomButton);
        EXPECT_EQ(Unlocked(second).size(), size_t(i + 1));
    }
    EXPECT_EQ(Unlocked(CoinPage(0)), std::vector<EPlayerType>{EPlayerType::BottleDefault})
        << "the other page is untouched";
    // Nothing left to draw: disabled with coins to spare, and a tap does nothing.
    SetBalance(5000);
    EXPECT_FALSE(UnlockEnabled());
    EXPECT_EQ(TextOf(shop->unlockDisabledReasonText), "Every bottle here is yours!");
    // BottleDefault is the answer for "nothing to draw". It cannot be mistaken for a real draw
    // here, since it belongs to the first page and is already unlocked.
    EXPECT_EQ(panel->GetRandomPlayerToShow(), EPlayerType::BottleDefault);
    // Calls the handler directly because the button is disabled. The handler itself must refuse,
    // and the unchanged 5000 coins show that nothing was charged.
    shop->OnBtnUnlockClick();
    EXPECT_EQ(Data().VipGems, 5000);
}

TEST_F(ShopScreenTest, UnlockNeverDrawsAnInstagramBottle) {
    // A catalog whose first coin page holds Instagram bottles but one.
    static game::PlayersSettings catalog;
    // The changes go into a copy, leaving the shared catalog as it is for other tests. The copy is
    // static because Open receives its address, which then stays valid through the fixture's
    // teardown.
    catalog = game::PlayersSettings::Shared();
    int coin = 0;
    // The counter moves only on coin entries, as the && stops earlier for the others, so exactly
    // the first nine coin bottles are considered. Bottle6 is skipped and keeps its own flag, and
    // the default bottle is explicitly set to false.
    for (auto& e : catalog.bottleList)
        if (e.groupType == EPlayerGroupType::ForCurrency && coin++ < 9 &&
            e.PlayerType != EPlayerType::Bottle6)
            e.isInstagram = e.PlayerType != EPlayerType::BottleDefault;
    Open(true, &catalog);
    SetBalance(1000);
    ASSERT_TRUE(UnlockEnabled());
    Click(shop->unlockRandomButton);
    // Bottle6 is the one bottle that may be drawn, which makes the random result predictable.
    EXPECT_EQ(Unlocked(CoinPage(0)),
              (std::vector<EPlayerType>{EPlayerType::BottleDefault, EPlayerType::Bottle6}));
    // The full price is available again, so a disabled button can no longer be explained by
    // missing coins.
    SetBalance(1000);
    EXPECT_FALSE(UnlockEnabled()) << "only Instagram bottles are left locked on the page";
    EXPECT_EQ(panel->GetRandomPlayerToShow(), EPlayerType::BottleDefault);
}

TEST_F(ShopScreenTest, ThePriceIsTheOneBeforeTheUnlock) {
    // An older save where only the default bottle is unlocked: the first coin bottle costs
    // FIRST_BOTTLE_PRICE even though the purchase itself raises the count to 2.
    for (auto& record : Data().bottlesStates)
        record.isUnlocked = record.PlayerType == EPlayerType::BottleDefault;
    // The records are relocked before the shop opens, so the first price it shows is already based
    // on a single unlocked bottle.
    Open();
    SetBalance(250);
    EXPECT_EQ(TextOf(shop->unlockText), "250");
    ASSERT_TRUE(UnlockEnabled());
    Click(shop->unlockRandomButton);
    // 250 - 250 leaves 0. Had the price been read after the unlock, it would have been 1000, more
    // than the balance.
    EXPECT_EQ(Data().VipGems, 0);
    EXPECT_EQ(Unlocked(CoinPage(0)).size(), 2u);
    EXPECT_EQ(TextOf(shop->unlockText), "1000") << "the next one costs NEXT_BOTTLE_PRICE";
}

TEST_F(ShopScreenTest, VideoAndPremiumPagesHideUnlockAndGiftAndCoinPagesShowThem) {
    // With a video ready from the start, the gift button's visibility in the loop depends on the
    // page alone.
    Ads().SetRewardedLoaded(true);
    Open();
    SetBalance(1000);
    struct Case {
        int page;
        bool buttons;
    } cases[] = {{2, false}, {3, false}, {1, true}, {2, false}, {0, true}};
    // The order covers moves between two pages without buttons as well as moves in both directions
    // between pages with and without them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        GoToPage(c.page);
        EXPECT_EQ(Visible(shop->unlockRandomButton), c.buttons);
        EXPECT_EQ(Visible(shop->giftAdsButton), c.buttons);
        EXPECT_EQ(panel->ArePlayersCurrentGroupAvailable(), c.buttons);
    }
    EXPECT_TRUE(UnlockEnabled()) << "back on a coin page the button is refreshed";
    // Without a ready video the gift stays hidden; a video that becomes ready shows it.
    Ads().SetRewardedLoaded(false);
    GoToPage(1);
    EXPECT_FALSE(Visible(shop->giftAdsButton));
    // No page change happens here: the button has to react to the video becoming ready by itself.
    Ads().SetRewardedLoaded(true);
    EXPECT_TRUE(Visible(shop->giftAdsButton));
}

TEST_F(ShopScreenTest, TappingTheCurrentBottleDoesNothingAndAnotherUnlockedOneIsSelectedAtOnce) {
    // Bottle4 is unlocked before the shop opens, so its tile is built as an owned one.
    Data().SetPlayerLockStatus(EPlayerType::Bottle4, true);
    Open();
    // Counting the notifications catches a repeated selection of the same bottle, which the
    // current player alone would not reveal.
    int changes = 0;
    Data().OnCurrentPlayerChanged.Add([&] { ++changes; });
    // The Id is kept because selecting another bottle replaces the model on the stage.
    const engine::ObjectId stageModel = shop->CurrentBottleModel()->Id();

    TapTile(EPlayerType::BottleDefault);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shop->CurrentBottleModel()->Id(), stageModel);

    TapTile(EPlayerType::Bottle4);
    EXPECT_EQ(Data().CurrentPlayer(), EPlayerType::Bottle4);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Visible(Tile(EPlayerType::BottleDefault)->borderImage));
    EXPECT_TRUE(Visible(Tile(EPlayerType::Bottle4)->borderImage));
    ASSERT_NE(shop->CurrentBottleModel(), nullptr);
    EXPECT_NE(shop->CurrentBottleModel()->Id(), stageModel) << "the stage shows the new bottle at once";
    EXPECT_EQ(shop->CurrentBottleModel()->transform().Parent(), &shop->currentBottleRoot->transform());
    EXPECT_EQ(shop->CurrentBottleModel()->layer(), engine::Layers::UI);

    // A locked coin bottle: nothing happens, no video either.
    Ads().SetRewardedLoaded(true);
    TapTile(EPlayerType::Bottle5);
    EXPECT_EQ(Data().CurrentPlayer(), EPlayerType::Bottle4);
    // A video is ready at this point, so nothing but the tile's own decision keeps it from
    // playing.
    EXPECT_FALSE(Ads().IsRewardedPlaying());
    EXPECT_EQ(StoredCurrentPlayer(), EPlayerType::Bottle4) << "the choice is saved";
}

TEST_F(ShopScreenTest, AVideoBottleUnlocksAfterTwoWatchedVideosAndNotOnCancelledOnes) {
    const EPlayerType video = CatalogGroup(EPlayerGroupType::ForAds).front();
    Open();
    GoToPage(2);
    auto tap = [&] { TapTile(video); };
    // Looks the tile up on each call and reads the text only while the counter is visible, so a
    // hidden counter gives "none" and not leftover text.
    auto badge = [&] {
        return Visible(Tile(video)->adsCountRoot) ? TextOf(Tile(video)->adsCountText) : "none";
    };

    // Neither failure may count towards the two videos: the badge stays at x2 and the stored
    // number at 0.
    for (Outcome failed : {Outcome::ClosedEarly, Outcome::DisplayFailed}) {
        Video(tap, failed);
        EXPECT_EQ(badge(), "x2");
        EXPECT_EQ(Data().GetPlayerStateData(video)->adsShowed, 0);
    }
    // The first paid video takes the badge from x2 to x1; the bottle stays locked and dark until
    // the second.
    Video(tap, Outcome::Watched);
    EXPECT_EQ(badge(), "x1");
    EXPECT_FALSE(Data().IsPlayerUnlocked(video));
    EXPECT_FALSE(Tile(video)->IsModelLit());

    Video(tap, Outcome::ClosedThenRewarded);  // the closing reported first still pays
    EXPECT_EQ(badge(), "none");
    EXPECT_TRUE(Data().IsPlayerUnlocked(video));
    EXPECT_TRUE(Tile(video)->IsModelLit());
    EXPECT_NE(Data().CurrentPlayer(), video) << "an unlocked video bottle is not selected by itself";
    EXPECT_TRUE(StoredUnlocked(video));
}

TEST_F(ShopScreenTest, TappingAVideoBottleWithoutAReadyVideoShowsNothing) {
    const EPlayerType video = CatalogGroup(EPlayerGroupType::ForAds).front();
    Open();
    GoToPage(2);
    // No video has been made ready in this test, so the tap must change neither the ads state nor
    // the badge.
    TapTile(video);
    EXPECT_FALSE(Ads().IsRewardedPlaying());
    EXPECT_EQ(TextOf(Tile(video)->adsCountText), "x2");
}

TEST_F(ShopScreenTest, TheInstagramTileUnlocksEveryInstagramBottleWhenTheGameComesBack) {
    // Gathers the Instagram bottles in catalog order, the same order Unlocked returns, so the
    // whole lists can be compared after the resume.
    std::vector<EPlayerType> insta;
    for (const auto& e : game::PlayersSettings::Shared().bottleList)
        if (e.isInstagram) insta.push_back(e.PlayerType);
    ASSERT_FALSE(insta.empty());
    Open();
    GoToPage(2);
    game::VitrinePlayerItemView* tile = Tile(insta.front());
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(Visible(tile->instaIconImage));

    // A video is made ready on purpose: otherwise the check that none plays would pass for the
    // wrong reason.
    Ads().SetRewardedLoaded(true);
    TapTile(insta.front());
    EXPECT_EQ(opened, std::vector<std::string>{MAKER_PAGE});
    EXPECT_TRUE(shop->instagramClicked);
    EXPECT_FALSE(Ads().IsRewardedPlaying()) << "the Instagram tile asks for no video";

    world->SetApplicationPaused(true);  // the browser comes to the front
    EXPECT_TRUE(Unlocked(insta).empty()) << "a pause that begins does nothing";
    world->SetApplicationPaused(false);
    // The unlock happens on the way back from the pause, and one tap on one tile is enough for the
    // whole list.
    EXPECT_EQ(Unlocked(insta), insta);
    // The flag is used up by the resume, so a later pause and resume has no pending tap to pay
    // out.
    EXPECT_FALSE(shop->instagramClicked);
    EXPECT_FALSE(Visible(Tile(insta.front())->instaIconImage));
    EXPECT_TRUE(Tile(insta.front())->IsModelLit());
    EXPECT_TRUE(StoredUnlocked(insta.front()));
}

TEST_F(ShopScreenTest, TheInstagramBottleStaysLockedWhenTheGameIsKilledInsteadOfPaused) {
    // The loop keeps the last Instagram bottle of the catalog. BottleDefault is just the starting
    // value and would remain if there were none.
    EPlayerType insta = EPlayerType::BottleDefault;
    for (const auto& e : game::PlayersSettings::Shared().bottleList)
        if (e.isInstagram) insta = e.PlayerType;
    Open();
    GoToPage(2);
    TapTile(insta);
    ASSERT_EQ(opened.size(), 1u);
    // Killed: no resume ever reaches the game; the next start reads the saved state.
    EXPECT_FALSE(StoredUnlocked(insta));
    // A resume without a tap before it unlocks nothing either.
    TearDown();
    // Paired with the TearDown just before it, this leaves the fixture set up once more, as the
    // TearDown that gtest runs after the test expects.
    SetUp();
    Open();
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_FALSE(Data().IsPlayerUnlocked(insta));
}

TEST_F(ShopScreenTest, TheGiftPaysTheValueReadAtPaymentAndHidesUntilTheNextReadyVideo) {
    Ads().SetRewardedLoaded(true);
    Open();
    EXPECT_EQ(TextOf(shop->ad_value_text), "900");
    EXPECT_EQ(TextOf(shop->flying_gems_text), "+900");
    ASSERT_TRUE(Visible(shop->giftAdsButton));
    // Changed after the labels were filled in, so the amount shown (900) and the amount paid (500)
    // can be told apart.
    Data().SHOP_COINS_AD_VALUE = 500;  // a configuration fetch answered meanwhile

    auto tap = [&] { Click(shop->giftAdsButton); };
    // Video makes another video ready before it taps, so the gift button is available again after
    // the cancelled one.
    Video(tap, Outcome::ClosedEarly);
    EXPECT_EQ(Data().VipGems, 0) << "a cancelled video pays nothing";
    EXPECT_FALSE(shop->flyingGems->IsFlying());
    Video(tap, Outcome::Watched);
    EXPECT_EQ(Data().VipGems, 500);
    // The coins fly from the gift button.
    EXPECT_TRUE(shop->flyingGems->IsFlying());
    // The flight starts at the rectangle of the gift button itself, which ties the animation to
    // the widget that was tapped.
    EXPECT_EQ(shop->flyingGems->targetFrom.Get(),
              shop->giftAdsButton->gameObject().GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(TextOf(shop->diamondsValueText), "500");
    EXPECT_EQ(TextOf(shop->ad_value_text), "900") << "the label keeps the value read when the shop was made";
    EXPECT_FALSE(Visible(shop->giftAdsButton));
    Ads().SetRewardedLoaded(true);
    EXPECT_TRUE(Visible(shop->giftAdsButton)) << "no limit on gift videos";
    Video(tap, Outcome::Watched);
    // The second gift adds another 500 to the first: 500 + 500 = 1000.
    EXPECT_EQ(Data().VipGems, 1000);
}

TEST_F(ShopScreenTest, EveryShowingRebuildsThePagesAndReturnsToTheFirstPage) {
    Open();
    GoToPage(2);
    // The unlock and the selection are made behind the shop's back while it shows page 2. The
    // checks after reopening prove that the tiles were built from the new data.
    Data().SetPlayerLockStatus(EPlayerType::Bottle3, true);
    Data().SetCurrentPlayer(EPlayerType::Bottle3);
    shop->Off();
    shop->On();
    Frames(1);
    // The panel's own index and the position of the scrolling list are separate values, and both
    // have to return to the first page.
    EXPECT_EQ(panel->currentCellIndsex, 0);
    EXPECT_EQ(List().NearestCell(), 0);
    EXPECT_TRUE(Visible(shop->unlockRandomButton)) << "the first page is a coin page";
    EXPECT_TRUE(Visible(Tile(EPlayerType::Bottle3)->borderImage));
    EXPECT_TRUE(Tile(EPlayerType::Bottle3)->IsModelLit());
    EXPECT_EQ(shop->CurrentBottleModel()->transform().Parent(), &shop->currentBottleRoot->transform());
}

}  // namespace
