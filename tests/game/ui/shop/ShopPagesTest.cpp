// The shop's pages and tiles: which pages there are and in which order, the dots and the title
// of the page on screen, swiping, the tiles' silhouettes and badges, and the premium sparkle.

#include "ShopFixture.h"

#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "game/data/GamePresets.h"
#include "game/levels/LevelFixture.h"
#include "game/ui/shop/PremiumPlayer.h"
#include "platform/localisation/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using game::EPlayerGroupType;
using game::EPlayerType;
using game::test::ShopFixture;

// The helpers read the panel and its pooled page views as they stand at the moment of the call, so
// each of them needs Open() first and shows the effect of whatever the test did last.
class ShopPagesTest : public ShopFixture {
protected:
    // Dots that are switched off are skipped, so the length of the result also tells how many
    // pages the panel shows dots for. A lit dot has alpha 1.0 and an unlit one 0.35.
    std::vector<float> DotAlphas() const {
        std::vector<float> out;
        for (auto& dot : panel->scrollPageDots)
            if (dot && dot->gameObject().activeSelf()) out.push_back(dot->color.a);
        return out;
    }
    // Works for pages that a view holds now. For any other page the result is empty, so a
    // comparison with the expected bottles fails instead of crashing. Tests scroll to a distant
    // page before asking for it.
    std::vector<EPlayerType> PageBottles(int index) {
        std::vector<EPlayerType> out;
        if (game::GroupPlayersView* view = PageView(index))
            for (auto& tile : view->BottleItems()) out.push_back(tile->Entry()->PlayerType);
        return out;
    }
    // The group must have a row in titlesData, because the search result is dereferenced without a
    // check for the end.
    const game::ScrollTitleData& Row(EPlayerGroupType group) const {
        return *std::find_if(panel->titlesData.begin(), panel->titlesData.end(),
                             [group](const auto& r) { return r.PlayerGroupType == group; });
    }
};

TEST_F(ShopPagesTest, FirstShowingIsTheFirstCoinPageWithItsTitleAndTheFirstDotLit) {
    Open();
    // Two coin pages, one video page and one premium page. The group list below has ForCurrency
    // twice because each entry of curItemsData is a page, not a group.
    ASSERT_EQ(panel->curItemsData.size(), 4u);
    const std::vector<EPlayerGroupType> groups = {EPlayerGroupType::ForCurrency,
                                                  EPlayerGroupType::ForCurrency, EPlayerGroupType::ForAds,
                                                  EPlayerGroupType::Premium};
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(panel->curItemsData[i]->PlayerGroupType, groups[i]) << i;

    EXPECT_EQ(panel->CurrentPlayerGroupType, EPlayerGroupType::ForCurrency);
    EXPECT_EQ(panel->currentCellIndsex, 0);
    EXPECT_EQ(List().NearestCell(), 0);
    EXPECT_EQ(DotAlphas(), (std::vector<float>{1.0f, 0.35f, 0.35f, 0.35f}));
    const game::ScrollTitleData& coins = Row(EPlayerGroupType::ForCurrency);
    EXPECT_EQ(TextOf(panel->listTitleText), platform::Localization::GetTranslation(coins.titleStr));
    // The check above passes both sides through the same lookup, so it would also hold if the
    // lookup handed the term back unchanged. This one rules that out.
    EXPECT_NE(TextOf(panel->listTitleText), coins.titleStr) << "the title is a translated text, not the term";
    EXPECT_EQ(panel->listTitleImage->color, coins.color);
    EXPECT_EQ(panel->bgBlurImage->color, coins.color);
    EXPECT_EQ(panel->listTitleText->color, coins.textColor);
    // The page template's width is the width of every page.
    EXPECT_FLOAT_EQ(panel->cellSize, 1080.0f);
}

TEST_F(ShopPagesTest, CoinPagesTakeTheCatalogsCoinBottlesNineByNineAndTheVideoPageTheRest) {
    Open();
    const std::vector<EPlayerType> coins = CatalogGroup(EPlayerGroupType::ForCurrency);
    // The slices below reach up to begin() + 18, so a shorter catalog has to stop the test here
    // rather than run past the end of the vector.
    ASSERT_GE(coins.size(), 18u);
    EXPECT_EQ(PageBottles(0), std::vector<EPlayerType>(coins.begin(), coins.begin() + 9));
    // Page 1 is read without scrolling, since the neighbour of the page at rest already has a
    // view. Page 2 needs the scroll below, which in turn brings page 3 into reach.
    EXPECT_EQ(PageBottles(1), std::vector<EPlayerType>(coins.begin() + 9, coins.begin() + 18));
    GoToPage(2);
    EXPECT_EQ(PageBottles(2), CatalogGroup(EPlayerGroupType::ForAds));
    std::vector<EPlayerType> premium;
    for (const auto& e : game::PlayersSettings::Shared().premiumBottleList) premium.push_back(e.PlayerType);
    EXPECT_EQ(PageBottles(3), premium);
    // The page's tiles stand in a grid: three to a row, rows from the top.
    game::GroupPlayersView* page = PageView(1);
    ASSERT_NE(page, nullptr);
    // Index 3 is the first tile of the second row: it shares x with tile 0 and has a smaller y,
    // because y grows upwards. The index must be below the number of tiles on the page.
    auto pos = [&](int i) {
        return page->BottleItems()[size_t(i)]
            ->gameObject()
            .GetComponent<engine::ui::RectTransform>()
            ->anchoredPosition;
    };
    EXPECT_LT(pos(0).x, pos(1).x);
    EXPECT_LT(pos(1).x, pos(2).x);
    EXPECT_FLOAT_EQ(pos(0).y, pos(2).y);
    EXPECT_GT(pos(0).y, pos(3).y);
    EXPECT_FLOAT_EQ(pos(0).x, pos(3).x);
}

TEST_F(ShopPagesTest, SnappingOntoThePagesMovesDotsTitleAndReportsTheGroup) {
    Open();
    std::vector<EPlayerGroupType> reported;
    // The shop has set its own handler during Open(). The wrapper keeps a copy and calls it after
    // recording, so the shop still reacts to page changes as usual. Since it is installed after
    // Open(), the first showing is not recorded.
    auto shopReport = panel->onScrolled;
    panel->onScrolled = [&](EPlayerGroupType g) {
        reported.push_back(g);
        shopReport(g);
    };
    GoToPage(2);
    EXPECT_EQ(panel->CurrentPlayerGroupType, EPlayerGroupType::ForAds);
    EXPECT_EQ(panel->currentCellIndsex, 2);
    EXPECT_EQ(DotAlphas(), (std::vector<float>{0.35f, 0.35f, 1.0f, 0.35f}));
    EXPECT_EQ(panel->listTitleImage->color, Row(EPlayerGroupType::ForAds).color);
    EXPECT_EQ(TextOf(panel->listTitleText),
              platform::Localization::GetTranslation(Row(EPlayerGroupType::ForAds).titleStr));
    GoToPage(3);
    EXPECT_EQ(panel->bgBlurImage->color, Row(EPlayerGroupType::Premium).color);
    // Exactly one report for each jump. Going from page 0 straight to page 2 passes over the
    // second coin page, and no ForCurrency entry may appear for it.
    EXPECT_EQ(reported, (std::vector<EPlayerGroupType>{EPlayerGroupType::ForAds, EPlayerGroupType::Premium}));
}

TEST_F(ShopPagesTest, AFastSwipeAcrossTheTilesTurnsExactlyOnePage) {
    Open();
    engine::ui::PointerState p;
    // Sends one pointer sample and runs one frame. The state is cleared each time so that a down
    // or up flag from an earlier sample cannot linger into the next.
    auto send = [&](glm::vec2 at, bool down, bool held, bool up) {
        p = {};
        p.position = at;
        p.down = down;
        p.held = held;
        p.up = up;
        ui->DispatchPointer(*world, p);
        Frames(1);
    };
    // From the middle tile of the page to the left, quickly: a drag, not a tap on the tile.
    const glm::vec2 from{700, 1220}, to{300, 1220};
    send(from, true, true, false);
    // The held samples are at x = 600, 500, 400 and 300, with y fixed at 1220. The release then
    // comes at 300, where the last of them ended.
    for (int i = 1; i <= 4; ++i) send(glm::mix(from, to, i / 4.0f), false, true, false);
    send(to, false, false, true);
    // Gives the list time to settle on a page after the release, before the page index is checked.
    Frames(40);
    EXPECT_EQ(panel->currentCellIndsex, 1);
    EXPECT_EQ(List().NearestCell(), 1);
    EXPECT_EQ(Data().CurrentPlayer(), EPlayerType::BottleDefault) << "the swipe must not tap a tile";
}

TEST_F(ShopPagesTest, PremiumPageExistsOnlyWhenTheBuildEnablesIt) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        // The test framework has already run SetUp once, so each pass first takes that state down
        // and builds it again. This gives every build setting its own world and screen.
        TearDown();
        SetUp();
        Open(enabled);
        EXPECT_EQ(panel->curItemsData.size(), enabled ? 4u : 3u);
        EXPECT_EQ(List().NumberOfCells(), enabled ? 4 : 3);
        EXPECT_EQ(DotAlphas().size(), enabled ? 4u : 3u) << "one dot per page";
        // The counts alone would not tell which page is missing, so the group is looked for by
        // itself.
        const bool anyPremium =
            std::any_of(panel->curItemsData.begin(), panel->curItemsData.end(),
                        [](auto& d) { return d->PlayerGroupType == EPlayerGroupType::Premium; });
        EXPECT_EQ(anyPremium, enabled);
    }
}

TEST_F(ShopPagesTest, PremiumTilesAreLitAndBadgedAndStandInTheirOwnRow) {
    Open();
    GoToPage(3);
    game::GroupPlayersView* page = PageView(3);
    ASSERT_NE(page, nullptr);
    // A page has two roots for its tiles, and a premium page shows the VIP one in place of the
    // grid. The parent check below makes sure the tiles really hang under the visible root.
    EXPECT_FALSE(Visible(page->bottlesRoot));
    EXPECT_TRUE(Visible(page->bottlesVipRoot));
    ASSERT_EQ(page->BottleItems().size(), 3u);
    for (auto& tile : page->BottleItems()) {
        EXPECT_TRUE(tile->gameObject().transform().Parent() == &page->bottlesVipRoot->transform());
        EXPECT_TRUE(Visible(tile->vipIconImage));
        EXPECT_TRUE(tile->IsModelLit());
        EXPECT_NE(BodyColor(*tile.Get()), glm::vec4(0, 0, 0, 1));
    }
    // A coin page keeps the premium badge off and its grid on.
    game::GroupPlayersView* coins = PageView(2);
    // Page 2, the video page, still has a view while its neighbour, page 3, is at rest. Not being
    // premium, it uses the ordinary grid.
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(Visible(coins->bottlesRoot));
    EXPECT_FALSE(Visible(coins->BottleItems()[0]->vipIconImage));
}

TEST_F(ShopPagesTest, LockedBottlesAreBlackSilhouettesAndUnlockedOnesKeepTheirColours) {
    // Passing true unlocks the bottle, as the Bottle2 case below shows. It is set before Open() so
    // that the tile already finds it when it is first bound.
    Data().SetPlayerLockStatus(EPlayerType::Bottle2, true);
    Open();
    struct Case {
        EPlayerType type;
        bool lit, lock;
    } cases[] = {
        {EPlayerType::BottleDefault, true, false},  // its model's own colours, never tinted
        {EPlayerType::Bottle1, false, true},
        {EPlayerType::Bottle2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::PLAYER_TYPES.Name(c.type));
        game::VitrinePlayerItemView* tile = Tile(c.type);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->IsModelLit(), c.lit);
        if (c.lit)
            EXPECT_NE(BodyColor(*tile), glm::vec4(0, 0, 0, 1));
        else
            EXPECT_EQ(BodyColor(*tile), glm::vec4(0, 0, 0, 1));
        // A silhouette shows no edge that would give its colours away.
        EXPECT_EQ(BodyOutline(*tile) > 0.0f, c.lit);
        EXPECT_EQ(Visible(tile->lockIconImage), c.lock);
        // The model is drawn by the tile's preview only: it lives on the UI layer.
        for (auto* r : tile->ModelObj()->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(r->gameObject().layer(), engine::Layers::UI);
    }
    EXPECT_TRUE(Visible(Tile(EPlayerType::BottleDefault)->borderImage)) << "the current bottle's frame";
    EXPECT_FALSE(Visible(Tile(EPlayerType::Bottle2)->borderImage));
}

TEST_F(ShopPagesTest, VideoBottleBadgeCountsTheVideosStillNeeded) {
    const EPlayerType video = CatalogGroup(EPlayerGroupType::ForAds).front();
    struct Case {
        // The badge is the two videos needed minus those watched: 2 - 0 gives x2 and 2 - 1 gives
        // x1. At 2 the bottle unlocks and the badge goes, and a count beyond that, such as 3, must
        // behave the same.
        int watched;
        const char* badge;  // nullptr: no badge, the bottle is unlocked
    } cases[] = {{0, "x2"}, {1, "x1"}, {2, nullptr}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        // The scratch directory outlives the passes, so stored data carries over from one to the
        // next. Each pass therefore writes its own count before opening the shop.
        TearDown();
        SetUp();
        // Only the count is changed, not the lock flag, so that unlocking is left to the tile's
        // refresh.
        Data().GetPlayerStateData(video)->adsShowed = c.watched;
        Data().Save();
        Open();
        GoToPage(2);
        game::VitrinePlayerItemView* tile = Tile(video);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(Visible(tile->adsCountRoot), c.badge != nullptr);
        if (c.badge) {
            EXPECT_EQ(TextOf(tile->adsCountText), c.badge);
        }
        // A count that reached 2 with the record still locked is finished by the tile's refresh.
        EXPECT_EQ(Data().IsPlayerUnlocked(video), c.badge == nullptr);
        EXPECT_EQ(tile->IsModelLit(), c.badge == nullptr);
    }
}

TEST_F(ShopPagesTest, AVideoBottleUnlockedByTheTileRefreshIsSavedWithTheNextSave) {
    const EPlayerType video = CatalogGroup(EPlayerGroupType::ForAds).front();
    Data().GetPlayerStateData(video)->adsShowed = game::GamePresets::SHP_ADS_COUNT_FOR_UNLOCK;
    Data().Save();
    Open();
    // Scrolling here binds the video page's tiles, and that refresh unlocks the bottle in memory.
    GoToPage(2);
    ASSERT_TRUE(Data().IsPlayerUnlocked(video));
    // Reads the saved text straight from the prefs, because Data() would answer from memory, where
    // the bottle is already unlocked.
    const auto stored = nlohmann::json::parse(prefs->GetString(game::NSGameData::GameData::SAVE_KEY));
    for (const auto& record : stored["bottlesStates"])
        if (record["PlayerType"] == int(video)) {
            EXPECT_FALSE(record["isUnlocked"].get<bool>()) << "the refresh itself does not save";
        }
    Data().Save();
    // StoredUnlocked() drops the data in memory and loads it again, so the answer can only come
    // from the Save() just above.
    EXPECT_TRUE(StoredUnlocked(video));
}

TEST_F(ShopPagesTest, PagesRebindAsTheyScrollAndOnlyTheShownPageHearsRefreshes) {
    Open();
    game::GroupPlayersView* first = PageView(0);
    ASSERT_NE(first, nullptr);
    auto firstPage = panel->curItemsData[0];
    EXPECT_TRUE(firstPage->onRefresh) << "the view showing a page listens to it";
    // Going to the far end and back makes pooled views serve pages again after release, which is
    // where a stale binding would show.
    GoToPage(3);  // pages 0 and 1 leave the view; their views go back to the pool
    GoToPage(2);
    GoToPage(1);
    GoToPage(0);
    // Every page in view is shown by a view bound to that very page.
    for (engine::ui::ScrollCellView* v : List().ActiveCellViews()) {
        auto* view = dynamic_cast<game::GroupPlayersView*>(v);
        ASSERT_NE(view, nullptr);
        // Compares addresses, not contents: the view must hold the very page object the panel
        // lists at that index. The object's name is checked as well, since it has to be renewed
        // with each binding.
        EXPECT_EQ(view->BuyGroupPlayersData(), panel->curItemsData[size_t(v->dataIndex)].get());
        EXPECT_EQ(view->gameObject().name, "Cell " + std::to_string(v->dataIndex));
    }
    // A page no view shows ignores a refresh and shows the fresh state when bound again.
    Data().SetPlayerLockStatus(EPlayerType::Bottle20, true);
    // The list rests on page 0, so this update finds no view for the bottle's page. The tile must
    // pick up the unlocked state from the data when GoToPage(2) binds it.
    panel->PlayerUpdate(EPlayerType::Bottle20);
    GoToPage(2);
    ASSERT_NE(Tile(EPlayerType::Bottle20), nullptr);
    EXPECT_TRUE(Tile(EPlayerType::Bottle20)->IsModelLit());
}

// ---- The premium sparkle follows the player's bottle in the level ----

class PremiumSparkleTest : public game::test::LevelFixture {};

TEST_F(PremiumSparkleTest, SparklesWhileThePlayersBottleFliesAndStopsWhenItLands) {
    static bool registered = false;
    if (!registered) {
        // Has to come before Build(), because the scene below names PremiumPlayer by its type.
        game::RegisterShopComponents();
        registered = true;
    }
    // The text starts with a comma because it continues the list of objects in the fixture's
    // scene. The particle system loops, so it would not end by itself and a stop has to come from
    // PremiumPlayer.
    Build(R"(,{"name":"Sparkle","components":[{"type":"ParticleSystem","looping":true,"rateOverTime":20},
              {"type":"PremiumPlayer","particles":"Sparkle"}]})");
    Frames(1);
    auto* sparkle = world->Find("Sparkle")->GetComponent<engine::ParticleSystem>();
    ASSERT_FALSE(bottle->StillPlaying());
    Frames(2);
    EXPECT_FALSE(sparkle->isPlaying()) << "a bottle at rest does not sparkle";

    bottle->Punch();
    Frames(2);
    EXPECT_TRUE(sparkle->isPlaying());

    // The landing is made by hand and passed to the bottle directly, so it happens at a known
    // moment without waiting for physics. The contact normal points straight up, as from a shelf
    // under the bottle.
    engine::Collision landing;
    landing.gameObject = world->CreateObject("Shelf");
    engine::ContactPoint contact;
    contact.normal = {0, 1, 0};
    landing.contacts.push_back(contact);
    Frames(3);
    bottle->OnCollisionEnter(landing);
    // The bottle's state changes within the collision call itself, before any frame runs. The
    // sparkle gets one frame to follow.
    ASSERT_FALSE(bottle->StillPlaying());
    Frames(1);
    EXPECT_FALSE(sparkle->isPlaying());
}

}  // namespace
