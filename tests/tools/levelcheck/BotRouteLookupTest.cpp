// Which route the game's bot kicks with, the lookup the level checker's stored routes rely on:
// a prepared room's own, a catalog entry's for the room type, else the pieces' routes joined.

#include "game/levels/LevelFixture.h"

#include "game/bot/AutoPlayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class BotRouteLookupTest : public game::test::LevelFixture {};

TEST_F(BotRouteLookupTest, TheEntryRouteOfTheRoomTypeComesBeforeThePiecesRoutes) {
    using Routes = game::AutoPlayer::Routes;
    const Routes pieces{{"rooms/composite/Bath_A.json", {0.1f}},
                        {"rooms/composite/Bath_B.json", {0.2f, 0.3f}}};
    auto with = [&](Routes extra) {
        extra.insert(pieces.begin(), pieces.end());
        return extra;
    };
    // Progress 35: the bathroom's room progress 5, past its two prepared rooms, reads catalog
    // entry 5, [2,0,1], laid out as Bath_B, Bath_A, Bath_B.
    struct Case {
        const char* name;
        int progress;
        Routes routes;
        std::optional<std::vector<float>> expected;
    };
    const std::vector<Case> cases = {
        {"a prepared room's own route", 1, with({{"rooms/Bath1.json", {0.4f}}}), std::vector<float>{0.4f}},
        {"a composite level joins its pieces' routes", 35, pieces,
         std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f, 0.3f}},
        {"the entry's route for the room type", 35, with({{"catalog:5:Bethroom", {0.7f}}}),
         std::vector<float>{0.7f}},
        {"another room type's entry route is not used", 35, with({{"catalog:5:Kitchen", {0.7f}}}),
         std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f, 0.3f}},
        {"another entry's route is not used", 35, with({{"catalog:4:Bethroom", {0.7f}}}),
         std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f, 0.3f}},
        {"nothing stored", 35, {}, std::nullopt},
    };
    Build();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetProgressLvl(c.progress);
        levels->RefreshAll();
        EXPECT_EQ(game::AutoPlayer::RouteFor(c.routes, *levels), c.expected);
    }
}

}  // namespace
