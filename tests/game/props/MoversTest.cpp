// The movers that run by themselves or on a hit: sliders, the vacuum cleaner, the tilting plank,
// the cup and the drill.

#include "game/levels/LevelRandom.h"
#include "game/props/PropsWorld.h"
#include "game/props/moving/CupMover.h"
#include "game/props/moving/DrillMachine.h"
#include "game/props/moving/EraserMove.h"
#include "game/props/moving/ForwardBackMove.h"
#include "game/props/moving/StopRightMover.h"
#include "game/props/moving/TopBotMover.h"

#include <algorithm>
#include <cmath>

namespace game::test {
namespace {

class MoversTest : public PropsWorld {};

// A slider swings between its ends for ever, one leg per timeAnim, around its parent.
TEST_F(MoversTest, SlidersSwingEndlesslyBetweenTheirEndsAroundTheParent) {
    struct Case {
        bool vertical;
        glm::vec3 axis;
    };
    for (const Case c : {Case{false, {1, 0, 0}}, Case{true, {0, 1, 0}}}) {
        SCOPED_TRACE(c.vertical ? "TopBotMover" : "ForwardBackMove");
        engine::GameObject* holder = Object("Holder", {3, 2, 0});
        engine::GameObject* plank = Object("Plank", {}, holder);
        Box(plank, {1, 0.1f, 1});
        engine::Rigidbody* body = Kinematic(plank);
        if (c.vertical) {
            auto* m = plank->AddComponent<TopBotMover>();
            m->minY = -0.4f, m->maxY = 0.6f, m->timeAnim = 1.0f, m->timeAnimRndBias = 0.0f;
            m->Move();
        } else {
            auto* m = plank->AddComponent<ForwardBackMove>();
            m->minX = -0.4f, m->maxX = 0.6f, m->timeAnim = 1.0f, m->timeAnimRndBias = 0.0f;
            m->Move();
        }
        auto along = [&] { return glm::dot(body->position() - holder->transform().Position(), c.axis); };
        float low = 1e9f, high = -1e9f;
        for (int leg = 1; leg <= 5; ++leg) {
            for (int i = 0; i < 60; ++i) {
                Frames(1);
                low = std::min(low, along());
                high = std::max(high, along());
            }
            // Odd legs end at the far end, even ones back at the near one.
            EXPECT_NEAR(along(), leg % 2 ? 0.6f : -0.4f, 0.03f) << "after leg " << leg;
        }
        EXPECT_GT(low, -0.4f - 0.01f);
        EXPECT_LT(high, 0.6f + 0.01f);
        // The swing is around where the parent is now.
        holder->transform().SetPosition({-5, 1, 0});
        Frames(30);
        EXPECT_LT(std::abs(glm::dot(body->position() - glm::vec3(-5, 1, 0), glm::vec3(1, 1, 1) - c.axis)),
                  1e-3f);
        world->Destroy(holder);
        Frames(1);
    }
}

TEST_F(MoversTest, SliderLegTimesSpreadByTheLevelStream) {
    LevelRandom::BeginLevel(7);
    engine::GameObject* a = Object("A");
    auto* first = a->AddComponent<ForwardBackMove>();
    engine::GameObject* b = Object("B");
    auto* second = b->AddComponent<ForwardBackMove>();
    EXPECT_NE(first->mover.Duration(), second->mover.Duration());
    for (auto* m : {first, second}) EXPECT_NEAR(m->mover.Duration(), 3.0f, 1.0f + 1e-4f);
    // The same level draws the same spreads again.
    LevelRandom::BeginLevel(7);
    first->Move();
    second->Move();
    const float again = first->mover.Duration();
    LevelRandom::BeginLevel(7);
    first->Move();
    EXPECT_FLOAT_EQ(first->mover.Duration(), again);
}

// The cleaner rolls to maxX first, then swings to minX and back over secondPathTime per leg.
TEST_F(MoversTest, VacuumRollsItsFirstLegThenSwingsWithTheLongerLeg) {
    engine::GameObject* room = Object("Room");
    engine::GameObject* cleaner = Object("Cleaner", {0.2f, 0, 0}, room);
    Box(cleaner, {0.8f, 0.5f, 0.5f});
    engine::Rigidbody* body = Kinematic(cleaner);
    auto* m = cleaner->AddComponent<EraserMove>();
    m->minX = -1.0f, m->maxX = 1.0f, m->firstPathTime = 1.0f, m->secondPathTime = 2.0f;
    m->Move();
    Seconds(1.0f);
    EXPECT_NEAR(body->position().x, 1.0f, 0.03f);
    Seconds(1.0f);
    EXPECT_NEAR(body->position().x, 0.0f, 0.1f);  // half way down the long leg
    Seconds(1.0f);
    EXPECT_NEAR(body->position().x, -1.0f, 0.03f);
    Seconds(2.0f);
    EXPECT_NEAR(body->position().x, 1.0f, 0.03f);
}

TEST_F(MoversTest, VacuumHandIsWideOnlyFromLevelFortyToFiftyNine) {
    const struct {
        int level;
        float scaleX;
    } cases[] = {{0, 0.8f}, {39, 0.8f}, {40, 1.5f}, {59, 1.5f}, {60, 1.0f}, {200, 1.0f}};
    for (const auto& c : cases) {
        NSGameData::GameData::Instance().SetProgressLvl(c.level);
        engine::GameObject* cleaner = Object("Cleaner");
        engine::GameObject* hand = Object("Hand", {}, cleaner);
        hand->transform().SetLocalScale({0.8f, 0.7f, 0.6f});
        auto* m = cleaner->AddComponent<EraserMove>();
        m->cleanerHand = hand;
        m->Init();
        EXPECT_FLOAT_EQ(hand->transform().LocalScale().x, c.scaleX) << "level " << c.level;
        EXPECT_FLOAT_EQ(hand->transform().LocalScale().y, 0.7f);
        world->Destroy(cleaner);
        Frames(1);
    }
}

// The plank tilts once to angleTurn; more hits do nothing until it is switched off and on.
TEST_F(MoversTest, PlankTiltsOnceUntilSwitchedOff) {
    engine::GameObject* player = Object("Player");
    player->tag = "Player";
    engine::GameObject* stranger = Object("Ball");
    engine::GameObject* hinge = Object("Hinge", {0, 1, 0});
    Box(hinge, {1.5f, 0.1f, 0.8f}, false, {0.75f, 0, 0});
    engine::Rigidbody* body = Kinematic(hinge);
    auto* plank = hinge->AddComponent<StopRightMover>();
    plank->timeAnim = 1.0f;
    auto tilt = [&] { return engine::Transform::QuatToEuler(body->rotation()).z - 360.0f; };

    plank->OnCollisionEnter(Touch(stranger));
    Seconds(0.5f);
    EXPECT_FALSE(plank->triggered);
    plank->OnCollisionEnter(Touch(player));
    Seconds(1.2f);
    EXPECT_TRUE(plank->triggered);
    EXPECT_NEAR(tilt(), -30.0f, 0.5f);
    plank->angleTurn = -60.0f;
    plank->OnCollisionEnter(Touch(player));
    Seconds(1.2f);
    EXPECT_NEAR(tilt(), -30.0f, 0.5f);

    plank->SetEnabled(false);
    plank->SetEnabled(true);
    Frames(2);
    EXPECT_FALSE(plank->triggered);
    EXPECT_NEAR(glm::angle(body->rotation()), 0.0f, 1e-3f);
    plank->OnCollisionEnter(Touch(player));
    Seconds(1.2f);
    EXPECT_NEAR(tilt(), -60.0f, 0.5f);
}

// The cup slides along X past finishpos.x, then falls under physics; it never slides again.
TEST_F(MoversTest, CupSlidesThenFallsOnceInItsLife) {
    engine::GameObject* player = Object("Player");
    player->tag = "Player";
    engine::GameObject* counter = Object("Counter", {0, 0.5f, 0});
    Box(counter, {2, 1, 1});
    engine::GameObject* cup = Object("Cup", {0.5f, 1.15f, 0});
    Box(cup, {0.26f, 0.3f, 0.26f});
    engine::Rigidbody* body = Kinematic(cup);
    auto* mover = cup->AddComponent<CupMover>();
    mover->finishpos = {1.6f, 0, 0};
    mover->speed = 4.0f;
    Frames(2);
    mover->OnCollisionEnter(Touch(player));
    EXPECT_TRUE(mover->HasSlid());
    Seconds(0.15f);
    EXPECT_GT(cup->transform().Position().x, 0.6f);
    EXPECT_NEAR(cup->transform().Position().y, 1.15f, 1e-4f);
    EXPECT_TRUE(body->isKinematic());
    Seconds(1.5f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(cup->transform().Position().x, 1.6f);
    EXPECT_LT(cup->transform().Position().y, 0.5f);  // off the counter's end and down
    // Put back and hit again: it stays where it is put.
    body->SetKinematic(true);
    cup->transform().SetPosition({0.5f, 1.15f, 0});
    mover->OnCollisionEnter(Touch(player));
    Seconds(0.5f);
    EXPECT_NEAR(cup->transform().Position().x, 0.5f, 1e-4f);
}

// The drill's head plunges to finishpos.y and comes back up, and can be set off again.
TEST_F(MoversTest, DrillPlungesAndReturnsEveryTime) {
    engine::GameObject* player = Object("Player");
    player->tag = "Player";
    engine::GameObject* press = Object("Press");
    engine::GameObject* head = Object("Head", {0.1f, 1.5f, 0.2f}, press);
    auto* drill = head->AddComponent<DrillMachine>();
    drill->finishpos = {0.1f, 1.0f, 9.0f};
    Frames(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        drill->OnCollisionEnter(Touch(player));
        EXPECT_TRUE(drill->busy.IsRunning());
        float lowest = 10.0f;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            lowest = std::min(lowest, head->transform().LocalPosition().y);
            // The head moves only up and down, in its own plane.
            EXPECT_FLOAT_EQ(head->transform().LocalPosition().z, 0.2f);
        }
        EXPECT_LT(lowest, 1.0f);
        EXPECT_GT(lowest, 1.0f - 0.5f);
        EXPECT_FALSE(drill->busy.IsRunning());
        EXPECT_GT(head->transform().LocalPosition().y, 1.5f);
        EXPECT_LT(head->transform().LocalPosition().y, 1.8f);
        head->transform().SetLocalPosition({0.1f, 1.5f, 0.2f});
    }
}

}  // namespace
}  // namespace game::test
