// Dressing by room type (the title's poster, the finish area): a design of the level's room type, the same
// one every time the same level is built, and the default picture for a room type without designs.

#include "engine/core/World.h"
#include "game/levels/LevelRandom.h"
#include "game/levels/RoomTypeDesigns.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using game::LevelRandom;
using game::RoomType;
using game::RoomTypeDesigns;

// Gives one RoomTypeDesigns component a default picture and children named by room type and
// number, then checks which child is active after Choose. LevelRandom is the state shared between
// calls: BeginLevel has to come before Choose for the pick to depend on the level alone.
class RoomTypeDesignsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = world.CreateObject("Posters");
        posters = root->AddComponent<RoomTypeDesigns>();
        for (const char* name : {"Default", "Kitchen_1", "Kitchen_2", "Kitchen_3", "Garage_1"}) {
            engine::GameObject* child = world.CreateObject(name, &root->transform());
            // Starts as a scene would, with only the default picture on, so Choose has to switch
            // it off.
            child->SetActive(std::string(name) == "Default");
            children[name] = child;
        }
    }
    // Reads the objects' own flags rather than Shown(), so a second design left on would be
    // noticed.
    std::set<std::string> Active() const {
        std::set<std::string> active;
        for (auto& [name, child] : children)
            if (child->activeSelf()) active.insert(name);
        return active;
    }

    engine::World world;
    RoomTypeDesigns* posters = nullptr;
    std::map<std::string, engine::GameObject*> children;
};

TEST_F(RoomTypeDesignsTest, ALevelWearsOneDesignOfItsRoomTypeTheSameEachBuild) {
    std::set<std::string> seen;
    for (int level = 0; level < 40; ++level) {
        LevelRandom::BeginLevel(level);
        posters->Choose(RoomType::Kitchen);
        const std::string first = posters->Shown();
        // rfind with position 0 looks only at the start of the name, which makes this a prefix
        // test.
        EXPECT_EQ(first.rfind("Kitchen_", 0), 0u) << first;
        EXPECT_EQ(Active(), std::set<std::string>{first}) << "only the chosen design shows";
        // Starting the level again restarts the random stream, so the second pick must equal the
        // first.
        LevelRandom::BeginLevel(level);
        posters->Choose(RoomType::Kitchen);
        EXPECT_EQ(posters->Shown(), first) << "level " << level << " is built again with the same poster";
        seen.insert(first);
    }
    EXPECT_EQ(seen.size(), 3u) << "over many levels every design of the type is shown";
}

TEST_F(RoomTypeDesignsTest, ARoomTypeWithoutDesignsShowsTheDefaultPicture) {
    LevelRandom::BeginLevel(3);
    // Choosing Garage first turns a design on; the next call must switch it off again and bring
    // the default back.
    posters->Choose(RoomType::Garage);
    posters->Choose(RoomType::Gym);
    EXPECT_EQ(posters->Shown(), "");
    EXPECT_EQ(Active(), std::set<std::string>{"Default"});
}

}  // namespace
