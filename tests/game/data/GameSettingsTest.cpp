/*
 * Loads the shipped settings template into a world and follows its shared instance from creation
 * to destruction, checking the feature flags in between.
 */
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/data/DataComponents.h"
#include "game/data/GameSettings.h"

#include <gtest/gtest.h>

using game::GameSettings;

namespace {

TEST(GameSettingsTest, ShippedTemplateSwitchesEveryFeatureButNotificationsOn) {
    game::RegisterDataComponents();
    engine::World world;
    // Starting from null shows that the Instantiate call below is what fills Instance().
    ASSERT_EQ(GameSettings::Instance(), nullptr);
    engine::GameObject* object = world.Instantiate("data/GameSettings.json");
    ASSERT_NE(object, nullptr);

    const GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr) << "set when the copy is created";
    EXPECT_EQ(settings, object->GetComponent<GameSettings>());
    EXPECT_TRUE(settings->ReviveEnabled());
    EXPECT_FALSE(settings->NotificationsEnabled());
    EXPECT_TRUE(settings->LevelOverRewardEnabled());
    EXPECT_TRUE(settings->RewardedEnabled());
    EXPECT_TRUE(settings->PremiumPageEnabled());
    EXPECT_TRUE(settings->VipModeEnabled());
    ASSERT_NE(object->scene(), nullptr);
    EXPECT_EQ(object->scene()->Name(), "DontDestroyOnLoad");

    // Destroying the object must clear the pointer at once, or a later test would start with a
    // stale Instance().
    world.DestroyImmediate(object);
    EXPECT_EQ(GameSettings::Instance(), nullptr);
}

}  // namespace
