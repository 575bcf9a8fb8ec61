// The camera rig's follow, its freeze while the bottle is dead, the VIP snap, the offset by
// screen shape and the field-of-view correction.

#include "game/levels/LevelFixture.h"

#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/core/CamFov.h"
#include "game/core/CamMode.h"
#include "game/core/CamTrack.h"

using game::CamFov;
using game::CamTrack;

namespace {

class CameraTest : public game::test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // vipModeEnabled alone does not pick the VIP camera: the VIP test still finds Standard
        // active until it calls SetVipEnabled(true).
        Build(R"(,{"name":"Settings","components":[{"type":"GameSettings","vipModeEnabled":true}]},
                 {"name":"Modes","components":[{"type":"CamMode","standardCamera":"Standard","vipCamera":"Vip"}]},
                 {"name":"Standard","components":[{"type":"Camera"}]},
                 {"name":"Vip","components":[{"type":"Camera"}]})");
        Frames(1);
        rig = CamTrack::Instance();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use rig
        // without a null check.
        ASSERT_NE(rig, nullptr);
    }
    void PutBottleAt(float x) { bottle->RespawnAtPos({x, 0, 0}); }
    float RigX() const { return rig->transform().Position().x; }

    CamTrack* rig = nullptr;
};

TEST_F(CameraTest, FollowsForwardAtOnceAndGlidesBackToWithinOneUnit) {
    PutBottleAt(3);
    // Place puts the rig on the bottle's own x, 3, not on the follow target 3 - 3 = 0, which
    // leaves a gap for Follow to close.
    rig->Place();
    EXPECT_FLOAT_EQ(RigX(), 3.0f);
    const float y = rig->transform().Position().y, z = rig->transform().Position().z;
    // Target 0 (offset 3): 3 -> 1.5 -> 0.75, then within 1 unit it stays.
    for (float expected : {1.5f, 0.75f, 0.75f}) {
        rig->Follow(0.5f);
        EXPECT_FLOAT_EQ(RigX(), expected);
    }
    // The target jumps to 10 - 3 = 7, ahead of the rig at 0.75. A step of 0 leaves no time to
    // glide, so reaching 7 proves the forward move doesn't depend on the step.
    PutBottleAt(10);
    rig->Follow(0.0f);
    EXPECT_FLOAT_EQ(RigX(), 7.0f) << "no lag behind a bottle moving forward";
    rig->offset.x = -2.0f;
    rig->Follow(0.0f);
    EXPECT_FLOAT_EQ(RigX(), 12.0f) << "a negative offset keeps the rig ahead";
    EXPECT_EQ(rig->transform().Position().y, y);
    EXPECT_EQ(rig->transform().Position().z, z);
}

TEST_F(CameraTest, FreezesWhileTheBottleIsDeadAndMovesAgainAfterPlacement) {
    PutBottleAt(5);
    rig->Place();
    engine::GameObject* floor = world->CreateObject("Floor");
    floor->SetLayer(engine::Layers::GROUND);
    engine::Collision c;
    c.gameObject = floor;
    bottle->OnCollisionEnter(c);
    ASSERT_EQ(game::PlayerBottleManager::ActiveState(), game::PlayerBottleManager::State::Died);
    // Moving the transform directly avoids a respawn, so the bottle stays dead. A live one at 20
    // would pull the rig from 5 to 17 at once.
    bottle->transform().SetPosition({20, 0, 0});
    rig->Follow(0.5f);
    EXPECT_FLOAT_EQ(RigX(), 5.0f);
    PutBottleAt(20);
    // The rig starts at 20 with its target behind it at 17, and a step of 0 glides nothing back,
    // so it stays at 20.
    rig->Place();
    rig->Follow(0.0f);
    EXPECT_FLOAT_EQ(RigX(), 20.0f);
}

TEST_F(CameraTest, VipModeSwitchesTheCameraAndSnapsTheFollow) {
    auto* modes = world->FindObjectOfType<game::CamMode>();
    ASSERT_NE(modes, nullptr);
    engine::GameObject* standard = modes->standardCamera.Get();
    engine::GameObject* vip = modes->vipCamera.Get();
    EXPECT_TRUE(standard->activeSelf());
    EXPECT_FALSE(vip->activeSelf());
    EXPECT_EQ(game::CamMode::ActiveCamera(), standard->GetComponent<engine::Camera>());
    Data().SetVipEnabled(true);
    EXPECT_FALSE(standard->activeSelf());
    EXPECT_TRUE(vip->activeSelf());
    EXPECT_EQ(game::CamMode::ActiveCamera(), vip->GetComponent<engine::Camera>());
    // The rig is placed at 6, ahead of its target 6 - 3 = 3. The standard follow would stay at 6
    // for a step of 0; the VIP follow goes straight back to 3.
    PutBottleAt(6);
    rig->Place();
    rig->Follow(0.0f);
    EXPECT_FLOAT_EQ(RigX(), 3.0f) << "on target at once, even from ahead";
}

TEST(CameraShape, OffsetFactorAndFieldOfViewFollowTheScreenShape) {
    EXPECT_FLOAT_EQ(CamTrack::AspectFactor({9, 16}, 1080, 1920), 1.0f);
    // The factor is the screen's aspect over the reference one: (1080 / 2400) / (9 / 16) = 0.45 /
    // 0.5625 = 0.8.
    EXPECT_FLOAT_EQ(CamTrack::AspectFactor({9, 16}, 1080, 2400), 0.8f);
    struct Case {
        float w, h, fov;
    };
    // Screens narrower than 9:16 widen the vertical angle to keep the horizontal view: for
    // 1080x2400, 2 * atan(tan(30°) / 0.8) = 71.6. The wider 1536x2048 keeps 60.
    const Case cases[] = {{1080, 1920, 60.0f}, {1080, 2400, 71.6f}, {1080, 2340, 70.3f}, {1536, 2048, 60.0f}};
    CamFov fov;
    for (const Case& c : cases) EXPECT_NEAR(fov.FovFor(c.w, c.h), c.fov, 0.06f) << c.w << "x" << c.h;
    // A cap stops the widening on taller screens and leaves the reference screen alone.
    CamFov capped;
    capped.maxFov = 62.0f;
    // Uncapped, 1080x2100 would need about 64.5, so it already meets the cap of 62; 1080x1980
    // below needs only 61.5.
    const Case cappedCases[] = {
        {1080, 1920, 60.0f}, {1080, 2100, 62.0f}, {1080, 2340, 62.0f}, {1536, 2048, 60.0f}};
    for (const Case& c : cappedCases)
        EXPECT_NEAR(capped.FovFor(c.w, c.h), c.fov, 0.06f) << "capped " << c.w << "x" << c.h;
    EXPECT_NEAR(capped.FovFor(1080, 1980), 61.5f, 0.06f) << "under the cap it still widens";
}

}  // namespace
