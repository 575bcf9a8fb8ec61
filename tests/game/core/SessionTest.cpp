// The session loop over a small scene: the two state machines and their streams, building and
// placing on every path through a level, the finish and death rules, the second chance, rewards.

#include "game/levels/LevelFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/BackgroundTap.h"
#include "game/core/CamTrack.h"
#include "game/core/Finisher.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/services/AdsController.h"

#include <limits>

using game::CamTrack;
using game::GameController;
using game::StateGameManager;

namespace {

using Session = StateGameManager::State;
using Room = GameController::State;

// Records every change both state machines publish as (old, new) pairs, so a test can compare the
// whole sequence and not just the final state. Tests clear the vectors right before the step they
// examine.
class SessionTest : public game::test::LevelFixture {
protected:
    // Subscribes before the first frame runs, so the changes published in that frame are recorded
    // too; the first test depends on it. The extra scene text begins with a comma because it
    // continues a JSON list. A failed ASSERT here leaves only this helper, not the calling test.
    void Start(const std::string& extraScene = "") {
        Build(extraScene);
        session = StateGameManager::Instance();
        game = GameController::Instance();
        ASSERT_NE(session, nullptr);
        ASSERT_NE(game, nullptr);
        sessionSub = session->StateChangeAsObservable([this](const auto& c) {
            sessionRecords.push_back({c.oldState, c.newState});
        });
        gameSub = game->StateChangeAsObservable([this](const auto& c) {
            gameRecords.push_back({c.oldState, c.newState});
        });
        Frames(1);
    }
    void TearDown() override {
        // Clears the flag the second chance test sets, while the fixture's scene still stands.
        game::AdsController::Instance()->SetRewardedLoaded(false);
        // Both callbacks capture this and write into the record vectors, so they are disposed
        // before the fixture goes.
        sessionSub.Dispose();
        gameSub.Dispose();
        LevelFixture::TearDown();
    }

    // Raises the bottle's event directly instead of letting it fall; during play the game takes it
    // as a death and finishes the run.
    void Die() { bottle->OnPlayerLand.Invoke(); }
    /// Root objects carrying a room, split into live ones and ones destroyed at the end of the frame.
    std::pair<int, int> LiveAndDoomedRooms() const {
        // Destroyed objects stay listed until the frame ends, so a rebuild can be examined before
        // and after that point. Objects with a parent are skipped, which counts each room once by
        // its root.
        int live = 0, doomed = 0;
        for (auto& o : world->Objects())
            if (!o->transform().Parent() && o->GetComponent<game::LevelDef>())
                (o->IsBeingDestroyed() ? doomed : live)++;
        return {live, doomed};
    }
    glm::vec3 RigPosition() const { return CamTrack::Instance()->transform().Position(); }

    StateGameManager* session = nullptr;
    GameController* game = nullptr;
    std::vector<std::pair<Session, Session>> sessionRecords;
    std::vector<std::pair<Room, Room>> gameRecords;
    engine::Subscription sessionSub, gameSub;
};

TEST_F(SessionTest, FirstFrameEntersTheMainMenuWithTheLevelBuiltAndTheBottleAtItsStart) {
    Start();
    EXPECT_EQ(sessionRecords,
              (std::vector<std::pair<Session, Session>>{{Session::MainMenu, Session::MainMenu}}));
    EXPECT_EQ(gameRecords, (std::vector<std::pair<Room, Room>>{{Room::Idle, Room::Undefined}}));
    EXPECT_EQ(game->CurrentState(), Room::Undefined);
    EXPECT_EQ(RoomNames(), (std::vector<std::string>{"Entry", "Bath0", "Finish"}));
    // Spawn point at (3, 1, 0); the bottle's centre half its box height above it.
    EXPECT_EQ(bottle->transform().Position(), glm::vec3(3, 1.5f, 0));
    // The rig was placed on the bottle and glides back towards bottle x - 3.
    EXPECT_NEAR(RigPosition().x, 3.0f - 3.0f * float(DT), 1e-4f);
}

TEST_F(SessionTest, StartingPlayPublishesStartRunTwiceAndKicks) {
    Start();
    // Drops the change of the first frame, leaving only what the tap publishes.
    gameRecords.clear();
    session->BackDropClick();
    EXPECT_EQ(sessionRecords.back(), std::make_pair(Session::MainMenu, Session::GamePlay));
    EXPECT_EQ(gameRecords,
              (std::vector<std::pair<Room, Room>>{{Room::Start, Room::Run}, {Room::Start, Room::Run}}));
    EXPECT_EQ(bottle->jumps, 1) << "the starting tap is the first kick";
    EXPECT_EQ(game->Progress().DistanceRequired, 9.0f)
        << "from the first spawn point (x 3) to the end of Bath0 (x 12)";
    session->BackDropClick();
    EXPECT_EQ(sessionRecords.size(), 2u) << "a background tap outside the main menu starts nothing";
    EXPECT_EQ(gameRecords.size(), 2u);
}

TEST_F(SessionTest, TheBackgroundStartsPlayInTheMainMenuAndKicksDuringPlay) {
    Build(R"(,{"name":"Backdrop","components":[{"type":"BackgroundTap"}]})");
    auto* tap = world->FindObjectOfType<engine::ui::BackgroundTap>();
    // The backdrop has to be assigned between building and the first frame, so this test does not
    // call Start, which does both in one go. The fixture's session and game pointers therefore
    // stay null, and the instances are fetched directly.
    GameController::Instance()->backdrop = tap;
    Frames(1);
    tap->onTap.Invoke();
    EXPECT_EQ(StateGameManager::Instance()->CurrentState(), Session::GamePlay);
    EXPECT_EQ(bottle->jumps, 1) << "one kick for the starting tap";
    Frames(5);
    tap->onTap.Invoke();
    EXPECT_EQ(bottle->jumps, 2);
}

TEST_F(SessionTest, TheFirstOfThreeBoxesWinsOnceAndADeathAfterTheWinKeepsIt) {
    Start();
    session->PlayStart();
    // Neither a solid collider tagged "PlayerFinish" nor an untagged trigger counts.
    engine::GameObject* solid = world->CreateObject("Solid");
    // The tag alone is right here; the collider is never made a trigger, so the run must go on.
    solid->tag = "PlayerFinish";
    levels->Rooms.back()->gameObject().GetComponentInChildren<game::Finisher>()->OnTriggerEnter(
        *solid->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(game->CurrentState(), Room::Run);
    ReachAllFinishBoxes();
    // The win is already settled, so this death must neither turn it into a loss nor publish
    // another finish.
    Die();
    EXPECT_TRUE(game->IsWon());
    EXPECT_EQ(gameRecords.back(), std::make_pair(Room::Run, Room::Finish));
    // Three boxes and a death each had the chance to end the run, yet one Run to Finish change is
    // allowed. A second one would also raise the level twice.
    EXPECT_EQ(std::count(gameRecords.begin(), gameRecords.end(), std::make_pair(Room::Run, Room::Finish)), 1);
    EXPECT_EQ(sessionRecords.back(), std::make_pair(Session::GamePlay, Session::GameFinish));
    EXPECT_EQ(Data().ProgressLvl(), 1) << "one win, one level up";
    EXPECT_EQ(Data().GamesInSession, 1);
}

TEST_F(SessionTest, ADeathLosesAndLeavesTheProgress) {
    Start();
    session->PlayStart();
    Die();
    // The second death arrives when the run is already over and must not publish a second finish.
    Die();
    EXPECT_FALSE(game->IsWon());
    EXPECT_EQ(std::count(gameRecords.begin(), gameRecords.end(), std::make_pair(Room::Run, Room::Finish)), 1);
    EXPECT_EQ(session->CurrentState(), Session::GameFinish);
    EXPECT_EQ(Data().ProgressLvl(), 0);
    EXPECT_EQ(Data().GamesInSession, 0);
}

// The bottle's finish trigger goes off when it dies and on again when it is placed: a dead bottle
// falling into a finish box loses, a placed one in the same box wins.
TEST_F(SessionTest, ADeadBottleFallingIntoAFinishBoxDoesNotWin) {
    Start();
    engine::GameObject* trigger = world->CreateObject("FinishTrigger");
    trigger->tag = "PlayerFinish";
    auto* triggerBox = trigger->AddComponent<engine::BoxCollider>();
    triggerBox->SetTrigger(true);
    triggerBox->SetSize({0.3f, 0.9f, 0.3f});
    trigger->transform().SetParent(&bottle->transform(), false);
    bottle->finishTrigger = triggerBox;
    session->PlayStart();
    const glm::vec3 finishBox =
        levels->Rooms.back()->gameObject().GetComponentInChildren<game::Finisher>()->transform().Position();
    // A height of -2 is below the row, so the bottle dies by the game's own rule within the two
    // frames, without the Die helper.
    bottle->body->SetPosition(glm::vec3(finishBox.x, -2.0f, 0.0f));  // fell off the row
    Frames(2);
    ASSERT_EQ(bottle->CurrentState(), game::PlayerBottleManager::State::Died);
    // Moves the body only. The bottle stays dead, so its finish trigger stays off inside the box.
    bottle->body->SetPosition(finishBox);
    Frames(3);
    EXPECT_FALSE(game->IsWon());
    // Placement puts the bottle's centre half a unit above the given point, so subtracting 0.5
    // brings the centre exactly to the box.
    bottle->ResetAtPosition(finishBox - glm::vec3(0, 0.5f, 0));
    Frames(3);
    EXPECT_TRUE(game->IsWon()) << "the trigger is back on after the placement";
}

// After a win NextRoom (the next level, Bath1 with its spawn point 2 into the room); after a loss
// RoomRestart (the same level, Bath0 with its spawn point 1 into the room).
class NextOrRestartTest : public SessionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NextOrRestartTest, BuildsTwiceAndPlacesAtTheSecondBuild) {
    const bool win = GetParam();
    // The room begins at world x 2, so a spawn point 2 into it gives x 4 and one 1 into it gives x
    // 3.
    const glm::vec3 bottleAt = win ? glm::vec3(4, 1.5f, 0) : glm::vec3(3, 1.5f, 0);
    Start();
    session->PlayStart();
    win ? ReachAllFinishBoxes() : Die();
    Frames(1);
    sessionRecords.clear();
    if (win)
        session->NextRoom();
    else
        session->RoomRestart();
    EXPECT_EQ(RoomNames()[1], win ? "Bath1" : "Bath0");
    // A level has three rooms. The finished level's three and the first build's three await
    // destruction, which makes 6, and the second build's three are live. This is read before a
    // frame runs, while the doomed ones can still be counted.
    EXPECT_EQ(LiveAndDoomedRooms(), std::make_pair(3, 6)) << "the old level and the first of two builds go";
    EXPECT_EQ(bottle->transform().Position(), bottleAt);
    // The checkpoint lies on the floor, half a unit below the bottle's centre.
    EXPECT_EQ(levels->LastCheckpoint + glm::vec3(0, 0.5f, 0), bottleAt);
    // The rig stands at the bottle's x at once; no frame has passed in which it could glide there.
    EXPECT_FLOAT_EQ(RigPosition().x, bottleAt.x);
    EXPECT_EQ(sessionRecords,
              (std::vector<std::pair<Session, Session>>{{Session::GameFinish, Session::MainMenu}}));
    Frames(1);
    EXPECT_EQ(LiveAndDoomedRooms(), std::make_pair(3, 0));
}

// Bool yields false and true, so the loss and the win each run as a test of their own.
INSTANTIATE_TEST_SUITE_P(AfterWinAndLoss, NextOrRestartTest, ::testing::Bool());

TEST_F(SessionTest, RoomResetRevivesBehindTheDeathStraightIntoPlay) {
    // Has to be set before Start, which builds the level from it. The room begins at x 2, hence 2
    // + 5 = 7.
    prepared[0].savePointsX = {5};  // world x 7
    Start();
    session->PlayStart();
    // Dying at x 10 leaves the save point at x 7 behind the bottle, so the revival must choose it
    // over the spawn point at x 3.
    bottle->transform().SetPosition({10, 2, 0});
    Die();
    sessionRecords.clear();
    gameRecords.clear();
    // A marker value: if the revival passed through the main menu, a new roll would replace it.
    game::BonusLevels::roll = 0.42f;
    session->RoomReset();
    EXPECT_EQ(sessionRecords,
              (std::vector<std::pair<Session, Session>>{{Session::GameFinish, Session::GamePlay}}));
    EXPECT_EQ(gameRecords,
              (std::vector<std::pair<Room, Room>>{{Room::Start, Room::Run}, {Room::Start, Room::Run}}));
    EXPECT_EQ(game::BonusLevels::roll, 0.42f) << "no bonus roll without the main menu";
    EXPECT_EQ(bottle->transform().Position(), glm::vec3(7, 1.5f, 0));
    EXPECT_EQ(bottle->startX, 3.0f) << "the progress goes on from the level's start";
    // Only the old level's three rooms are doomed; a double build as in NextRoom would give 6.
    EXPECT_EQ(LiveAndDoomedRooms(), std::make_pair(3, 3)) << "built once";
}

TEST_F(SessionTest, SecondChanceNeedsEnoughLandingsALoadedVideoAndTheBuildFlag) {
    Start(R"(,{"name":"Settings","components":[{"type":"GameSettings","reviveEnabled":true}]})");
    Data().TOUCHES_TO_REVIVE = 3;
    Data().SECOND_CHANCE_PROBABILITY = 1.0f;
    struct Case {
        int landings;
        bool videoLoaded, offered;
    };
    // With the threshold at 3, the first case is one landing short, the second meets every
    // condition, and the third lacks only the video.
    const Case cases[] = {{2, true, false}, {3, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        // Starts the landing count afresh, so each case counts its own landings, as the assertion
        // below confirms.
        bottle->RespawnAtPos(levels->LastCheckpoint);
        Frames(1);
        for (int i = 0; i < c.landings; ++i) KickAndLand();
        ASSERT_EQ(bottle->TotalLanded(), c.landings);
        game::AdsController::Instance()->SetRewardedLoaded(c.videoLoaded);
        EXPECT_EQ(session->NeedRevive(), c.offered) << c.landings << " " << c.videoLoaded;
    }
    game::AdsController::Instance()->SetRewardedLoaded(true);
    Data().SECOND_CHANCE_PROBABILITY = 0.0f;
    EXPECT_FALSE(session->NeedRevive()) << "u in [0, 1] above a chance of 0 (almost surely)";
    // Back to a certain chance, so that the removed settings object is the only thing left that
    // can refuse.
    Data().SECOND_CHANCE_PROBABILITY = 1.0f;
    world->DestroyImmediate(world->Find("Settings"));
    EXPECT_FALSE(session->NeedRevive()) << "no revive without the build flag";
}

TEST_F(SessionTest, CurrencyRewardSteps) {
    // The values sit on both sides of each step: 75 up to level 4, 150 from 5, 225 from 30 and 300
    // from 60 on.
    const std::pair<int, int> cases[] = {{0, 75},   {4, 75},   {5, 150},  {29, 150},
                                         {30, 225}, {59, 225}, {60, 300}, {500, 300}};
    for (auto [progress, coins] : cases)
        EXPECT_EQ(StateGameManager::CurrencyRewardFor(progress), coins) << progress;
    Start();
    Data().SetProgressLvl(30);
    EXPECT_EQ(session->CurrencyReward(), 225);
}

TEST_F(SessionTest, IncreaseAndDecreaseRoomStopAtZero) {
    Start();
    // At level 0 there is nothing to take away, so the level must not become -1.
    session->DecreaseRoom();
    EXPECT_EQ(Data().ProgressLvl(), 0);
    session->IncreaseRoom();
    session->IncreaseRoom();
    session->DecreaseRoom();
    EXPECT_EQ(Data().ProgressLvl(), 1);
    EXPECT_EQ(Data().GamesInSession, 2) << "only wins count; a decrease leaves it";
}

TEST_F(SessionTest, CountersAtTheLargestIntStayThere) {
    Start();
    const int high = std::numeric_limits<int>::max();
    // One more than this value does not fit an int, so each counter has to stop here instead of
    // overflowing.
    Data().SetProgressLvl(high);
    Data().GamesInSession = high;
    Data().Played = high;
    session->IncreaseRoom();
    session->SetSessionsPlayedCount(1);
    EXPECT_EQ(Data().ProgressLvl(), high);
    EXPECT_EQ(Data().GamesInSession, high);
    EXPECT_EQ(Data().Played, high);
}

}  // namespace
