/*
 * Checks that transforms keep their world pose when re-parented and that angles survive conversion
 * to a quaternion and back, then that the random generator repeats itself and keeps to its ranges.
 */
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TransformTest, ReparentingKeepsTheWorldPoseAndEulerRoundTrips) {
    World world;
    GameObject* board = world.CreateObject("Board");
    GameObject* bottle = world.CreateObject("Bottle");
    board->transform().SetPosition({5, 1, 0});
    board->transform().SetEulerAngles({0, 0, 30});
    bottle->transform().SetPosition({6, 2, 0});
    bottle->transform().SetParent(&board->transform());
    EXPECT_LT(glm::length(bottle->transform().Position() - glm::vec3(6, 2, 0)), 1e-5f);
    // The bottle follows by the same world offset, from x = 6 to x = 7, although the board is
    // turned by 30 degrees.
    board->transform().Translate({1, 0, 0});
    EXPECT_LT(glm::length(bottle->transform().Position() - glm::vec3(7, 2, 0)), 1e-5f);
    bottle->transform().SetParent(nullptr);
    EXPECT_LT(glm::length(bottle->transform().Position() - glm::vec3(7, 2, 0)), 1e-5f);
    // An object cannot be its own parent; the call refuses and returns false.
    EXPECT_FALSE(board->transform().SetParent(&board->transform()));

    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 270), glm::vec3(80, 0, 0)}) {
        glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(e));
        EXPECT_LT(glm::length(back - e), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<uint32_t> a;
    for (int i = 0; i < 8; ++i) a.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), a[i]);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        // The upper bound is left out for integers, so 2 is the highest result; the float form may
        // return either bound.
        int r = Random::Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        sawLow |= r == 0;
        sawHigh |= r == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
