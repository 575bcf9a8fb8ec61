// The self-playing bottle's recording taps, the landing sound's one play per enabling, and the
// bot's routes file, result lines and summary.

#include "game/levels/LevelFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/LandSound.h"
#include "game/core/SelfGame.h"
#include "game/core/StateGameManager.h"

#include <gtest/gtest.h>

namespace {

class SelfGameTest : public game::test::LevelFixture {};

TEST_F(SelfGameTest, AnEmptyListRecordsOneDelayPerTapAtRest) {
    Build();
    Frames(1);
    auto* self = bottle->gameObject().AddComponent<game::SelfGame>();
    // The component has found the bottle on its own object by the time AddComponent returns; the
    // test never assigns pbm.
    ASSERT_EQ(self->pbm, bottle);
    game::StateGameManager::Instance()->PlayStart();
    bool flew = false;
    // The loop ends at the second recorded delay; the 600 frames only bound a run in which no taps
    // come.
    for (int i = 0; i < 600 && self->lastActionDelay.size() < 2; ++i) {
        Frames(1);
        // Latched, because the bottle may be at rest again when the loop ends.
        flew = flew || bottle->StillPlaying();
    }
    EXPECT_TRUE(flew) << "the taps reach the bottle";
    ASSERT_GE(self->lastActionDelay.size(), 2u);
    // The index stands one past the last recorded delay, so the list has no entry left to replay
    // and the next tap is recorded too.
    EXPECT_EQ(self->lastActionIndex, static_cast<int>(self->lastActionDelay.size()));
    EXPECT_GT(self->lastActionDelay[1], 0.0f) << "the next tap waits for the bottle to rest";
}

TEST_F(SelfGameTest, ALandSoundPlaysOnTheFirstGroundTouchUntilDisabled) {
    Build();
    engine::GameObject* ground = world->CreateObject("Floor");
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    engine::GameObject* wall = world->CreateObject("Wall");
    auto* sound = world->CreateObject("Can")->AddComponent<game::LandSound>();
    engine::Collision onWall;
    onWall.gameObject = wall;
    // The handler is called directly, so no physics step is needed; the collision carries only the
    // object touched, whose layer decides.
    sound->OnCollisionEnter(onWall);
    EXPECT_FALSE(sound->collided) << "only the ground layer counts";
    engine::Collision onGround;
    onGround.gameObject = ground;
    sound->OnCollisionEnter(onGround);
    EXPECT_TRUE(sound->collided);
    // The flag is cleared within SetActive itself, with no frame run in between.
    sound->gameObject().SetActive(false);
    EXPECT_FALSE(sound->collided) << "disabling re-arms the sound";
}

TEST(AutoPlayerTest, RoutesParseAndTheSummaryCountsNothingBeforePlay) {
    auto routes = game::AutoPlayer::ParseRoutes(R"({"rooms/A.json":[0,0.5],"rooms/B.json":[]})");
    // A room with an empty list still counts as a route. The size is checked before the lookup
    // below, since operator[] would add a missing key.
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes["rooms/A.json"], (std::vector<float>{0.0f, 0.5f}));
    // Truncated JSON yields an empty map instead of an exception.
    EXPECT_TRUE(game::AutoPlayer::ParseRoutes("[1,2").empty());
    game::AutoPlayer bot(2, {});
    EXPECT_FALSE(bot.Done());
    // The whole string is compared, so key names, their alphabetical order and the 0.0 form of
    // seconds are all fixed here.
    EXPECT_EQ(bot.SummaryJson(),
              R"({"declined":0,"levels":0,"lost":0,"revived":0,"seconds":0.0,"taps":0,"won":0})");
}

TEST(AutoPlayerTest, AResultLineNamesTheSecondChancesTaken) {
    game::AutoPlayer::LevelResult r;
    r.progressLevel = 3;
    r.roomType = "Bethroom";
    r.won = true;
    r.taps = 7;
    r.seconds = 9.4f;
    EXPECT_EQ(game::AutoPlayer::ResultLine(r), "level 3 Bethroom won taps 7 seconds 9.40");
    // The revived part appears only once the count is set; the line above, with it untouched, ends
    // at the seconds, printed with two decimals.
    r.revived = 2;
    EXPECT_EQ(game::AutoPlayer::ResultLine(r), "level 3 Bethroom won taps 7 seconds 9.40 revived 2");
}

}  // namespace
