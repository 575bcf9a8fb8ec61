// A platform that carries the bottle, in the real physics with the real bottle.

#include "engine/audio/AudioManager.h"
#include "engine/core/Layers.h"
#include "engine/tween/TweenManager.h"
#include "game/props/PropsWorld.h"
#include "game/props/moving/SkateboardMover.h"

namespace game::test {
namespace {

class RidesTest : public PropsWorld {
protected:
    // A board with its top at y = 0.2 and a trigger over it, riding 3 units to the right.
    SkateboardMover* Board() {
        engine::GameObject* prop = Object("Skateboard");
        engine::GameObject* board = Object("Board", {0, 0.1f, 0}, prop);
        Box(board, {1.3f, 0.2f, 0.45f});
        Box(board, {1.3f, 0.35f, 0.6f}, true, {0, 0.3f, 0});
        engine::GameObject* destination = Object("Destination", {3, 0, 0}, prop);
        auto* mover = board->AddComponent<SkateboardMover>();
        mover->destination = destination;
        mover->duration = 1.0f;
        return mover;
    }
};

TEST_F(RidesTest, BoardCarriesTheBottleToItsDestinationAndAResetLetsGo) {
    SkateboardMover* board = Board();
    PlayerBottleManager* bottle = Bottle({0, 0.2f, 0});
    Frames(3);
    ASSERT_TRUE(board->moving);
    EXPECT_EQ(bottle->transform().Parent(), &board->transform());
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(board->transform().Position().x, 3.0f);
    EXPECT_NEAR(bottle->transform().Position().x, 3.0f, 0.02f);
    EXPECT_NEAR(bottle->transform().Position().y, 0.7f, 0.05f);
    EXPECT_FALSE(bottle->StillPlaying());

    // The bottle's reset takes it off the board: a board moving on no longer moves it.
    bottle->ResetAtPosition({-4, 0, 0});
    EXPECT_EQ(bottle->transform().Parent(), nullptr);
    board->transform().SetPosition({6, 0.1f, 0});
    Frames(2);
    EXPECT_NEAR(bottle->transform().Position().x, -4.0f, 1e-3f);
}

TEST_F(RidesTest, ALaterEntryDuringTheRideDoesNotRestartItAndLeavingLetsGo) {
    SkateboardMover* board = Board();
    PlayerBottleManager* bottle = Bottle({0, 0.2f, 0});
    Frames(3);
    const engine::Tween ride = board->tweener;
    Seconds(0.5f);
    // Leaving the trigger lets go of the bottle; coming back re-parents it without a new ride.
    engine::GameObject* player = &bottle->gameObject();
    board->OnTriggerExit(*player->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(bottle->transform().Parent(), nullptr);
    board->OnTriggerEnter(*player->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(bottle->transform().Parent(), &board->transform());
    EXPECT_TRUE(board->tweener == ride);
    // Switched off, the ride ends where the board stands, and the bottle is let go.
    board->SetEnabled(false);
    EXPECT_FALSE(board->moving);
    EXPECT_EQ(bottle->transform().Parent(), nullptr);
    const float stoppedAt = board->transform().Position().x;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(board->transform().Position().x, stoppedAt);
    EXPECT_GT(stoppedAt, 0.5f);
    EXPECT_LT(stoppedAt, 2.5f);
}

// Each kind of ride plays its cue at every entry and ends its ride sound when it arrives; an entry
// after the arrival plays the cue and ends the sound at once.
TEST_F(RidesTest, EachRidePlaysItsCueAtEntryAndEndsItsSoundOnArrival) {
    engine::AudioConfig config = engine::AudioConfig::Defaults();
    config.output = engine::AudioOutput::Null;
    engine::AudioManager audio(config);
    const struct {
        MoverType type;
        const char* cue;   // what an entry plays
        const char* ride;  // what the arrival stops
    } cases[] = {{MoverType::Skate, "Skateboard", "Skateboard"},
                 {MoverType::Shelf, "Cupboard", "Cupboard"},
                 {MoverType::Bike, "Bell", "Bike"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        audio.StopAll();
        SkateboardMover* board = Board();
        board->typeOfObj = c.type;
        PlayerBottleManager* bottle = Bottle({0, 0.2f, 0});
        Frames(3);
        EXPECT_EQ(audio.PlayingCount(c.cue), 1);
        Seconds(0.5f);
        audio.Play(c.ride);  // still going near the end of the ride
        Seconds(0.8f);
        EXPECT_EQ(audio.PlayingCount(c.ride), 0);
        if (std::string(c.cue) != c.ride) {
            EXPECT_EQ(audio.PlayingCount(c.cue), 1);
        }
        audio.Play(c.ride);
        engine::Collider& player = *bottle->gameObject().GetComponent<engine::BoxCollider>();
        board->OnTriggerEnter(player);
        EXPECT_EQ(audio.PlayingCount(c.ride), 0);
        if (std::string(c.cue) != c.ride) {
            EXPECT_EQ(audio.PlayingCount(c.cue), 2);
        }
        world->Destroy(&bottle->gameObject());
        world->Destroy(&board->transform().Root()->gameObject());
        Frames(1);
    }
}

TEST_F(RidesTest, ABottleThatBreaksOnTheBoardIsLetGo) {
    SkateboardMover* board = Board();
    engine::GameObject* floor = Object("Floor", {0, -0.5f, 0});
    floor->SetLayer(engine::Layers::GROUND);
    Box(floor, {40, 1, 4});
    PlayerBottleManager* bottle = Bottle({0, 0.2f, 0});
    Frames(3);
    ASSERT_EQ(bottle->transform().Parent(), &board->transform());
    // Knocked over beside the board, it touches the floor while still in the board's trigger.
    bottle->body->SetPosition({0.9f, 0.1f, 0});
    bottle->body->SetRotation(engine::Transform::EulerToQuat({0, 0, 90}));
    Frames(5);
    ASSERT_EQ(bottle->CurrentState(), PlayerBottleManager::State::Died);
    EXPECT_EQ(bottle->transform().Parent(), nullptr);
    world->Destroy(&board->transform().Root()->gameObject());
    Frames(1);
    EXPECT_FALSE(bottle->IsBeingDestroyed());
    EXPECT_NE(PlayerBottleManager::Instance(), nullptr);
}

}  // namespace
}  // namespace game::test
