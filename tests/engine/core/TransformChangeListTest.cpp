#include "engine/core/TransformChangeList.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

// A watched transform is reported once however often it moves, also when only its parent moved;
// an unwatched one never; a destroyed one leaves the queue; a list that goes stops watching.
TEST(TransformChangeListTest, ReportsEachMovedTransformOnceUntilTaken) {
    World world;
    GameObject* shelf = world.CreateObject("Shelf");
    GameObject* cup = world.CreateObject("Cup", &shelf->transform());
    GameObject* lamp = world.CreateObject("Lamp");
    GameObject* rug = world.CreateObject("Rug");
    auto list = std::make_unique<TransformChangeList>();
    for (GameObject* o : {cup, lamp, rug}) list->Watch(o->transform());
    EXPECT_TRUE(list->Empty()) << "watching is no change";

    lamp->transform().SetPosition({1, 0, 0});
    lamp->transform().SetPosition({2, 0, 0});
    shelf->transform().SetPosition({0, 1, 0});  // carries the cup; the shelf itself is not watched
    EXPECT_EQ(list->Take(), (std::vector<Transform*>{&lamp->transform(), &cup->transform()}));
    EXPECT_TRUE(list->Take().empty());

    rug->transform().SetLocalScale({2, 1, 2});
    lamp->transform().SetEulerAngles({0, 90, 0});
    world.DestroyImmediate(rug);
    EXPECT_EQ(list->Take(), (std::vector<Transform*>{&lamp->transform()}));

    list.reset();
    lamp->transform().SetPosition({3, 0, 0});  // reports to nothing, harmlessly
    TransformChangeList other;
    other.Watch(cup->transform());
    EXPECT_TRUE(other.IsWatching(cup->transform()));
    EXPECT_FALSE(other.IsWatching(lamp->transform()));
}
