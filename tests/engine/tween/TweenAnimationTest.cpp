/*
 * Runs TweenAnimation components and transform tweens inside a real World and checks the object's
 * scale, rotation or alpha after a counted number of fixed frames. A test adds a TweenModule to
 * the world, makes an object, and lets World.Frame carry time to the tweens, which write to the
 * transform or to an AlphaTarget. The module is declared after the world and so is destroyed
 * first, which is why it has to be removed from the world before the test ends.
 */
#include "engine/core/AlphaTarget.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The smallest component that is also an AlphaTarget, so that a Fade has something to write to.
struct Faded : Component, AlphaTarget {
    float alpha = 1.0f;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

constexpr double DT = Time::VIRTUAL_FRAME_SECONDS;

TEST(TweenAnimationTest, TemplatePulseYoyosAndRewindsToItsStartScale) {
    RegisterTweenComponents();
    TemplateLibrary library({"/nonexistent"});
    ASSERT_TRUE(library.AddFromJson("Badge.json", R"({"name": "Badge", "scale": [2, 2, 2], "components": [
        {"type": "TweenAnimation", "kind": "Scale", "to": [3, 3, 3], "duration": 0.5, "ease": "Linear",
         "loops": -1, "loopType": "Yoyo"}]})"));
    World world(&library);
    TweenModule tweens;
    world.AddModule(&tweens);
    GameObject* badge = world.Instantiate("Badge.json");
    // Linear from 2 to 3 over 0.5 s gives 2.5 at 0.25 s; the tolerance absorbs the fraction of a
    // frame by which the count misses that time.
    for (int i = 0; i < 16; ++i) world.Frame(DT);  // a quarter second in: halfway up
    EXPECT_NEAR(badge->transform().LocalScale().x, 2.5f, 0.05f);
    for (int i = 0; i < 30; ++i) world.Frame(DT);  // yoyo: back on the way down
    EXPECT_NEAR(badge->transform().LocalScale().x, 2.5f, 0.05f);
    auto* anim = badge->GetComponent<TweenAnimation>();
    // Rewind also stops the endless loop: the frame that follows leaves the scale at 2 instead of
    // moving it on.
    anim->Rewind();
    world.Frame(DT);
    EXPECT_FLOAT_EQ(badge->transform().LocalScale().x, 2.0f);
    EXPECT_FALSE(anim->IsPlaying());
    world.RemoveModule(&tweens);
}

TEST(TweenAnimationTest, DestroyingTheObjectKillsItsTransformTweens) {
    World world;
    TweenModule tweens;
    world.AddModule(&tweens);
    GameObject* box = world.CreateObject("Box");
    Tween move = TweenMove(box->transform(), {10, 0, 0}, 1.0f);
    world.Frame(DT);
    EXPECT_TRUE(move.IsActive());
    world.Destroy(box);
    world.Frame(DT);
    EXPECT_FALSE(move.IsActive());
    world.Frame(DT);  // nothing touches the deleted transform
    world.RemoveModule(&tweens);
}

TEST(TweenAnimationTest, FadeDrivesTheObjectsAlphaTarget) {
    RegisterTweenComponents();
    World world;
    TweenModule tweens;
    world.AddModule(&tweens);
    GameObject* o = world.CreateObject("Label");
    auto* faded = o->AddComponent<Faded>();
    auto* anim = o->AddComponent<TweenAnimation>();
    anim->kind = TweenAnimation::Kind::Fade;
    anim->to = glm::vec3(0.0f);
    anim->duration = 0.5f;
    anim->ease = Ease::Linear;
    for (int i = 0; i < 40; ++i) world.Frame(DT);
    EXPECT_FLOAT_EQ(faded->alpha, 0.0f);
    world.RemoveModule(&tweens);
}

TEST(TweenAnimationTest, ARelativeWholeTurnSpinsThroughItsAnglesLoopAfterLoop) {
    RegisterTweenComponents();
    World world;
    TweenModule tweens;
    world.AddModule(&tweens);
    GameObject* o = world.CreateObject("Spinner");
    auto* anim = o->AddComponent<TweenAnimation>();
    anim->kind = TweenAnimation::Kind::LocalRotate;
    anim->to = glm::vec3(0, 0, -360);
    // As a pose, -360 degrees is the same as the starting rotation; relative is what makes it a
    // full turn to travel through.
    anim->relative = true;
    anim->duration = 1.0f;
    anim->ease = Ease::Linear;
    anim->loops = -1;
    auto angleZ = [&] { return Transform::QuatToEuler(o->transform().LocalRotation()).z; };
    for (int i = 0; i < 15; ++i) world.Frame(DT);  // a quarter turn in
    const float quarter = angleZ();
    // A quarter of -360 is -90, which the Euler conversion may also report as 270, so both
    // readings are accepted.
    EXPECT_TRUE(std::abs(quarter - 270.0f) < 8.0f || std::abs(quarter + 90.0f) < 8.0f) << quarter;
    for (int i = 0; i < 60; ++i) world.Frame(DT);  // one loop later: the same place again
    EXPECT_NEAR(angleZ(), quarter, 8.0f);
    world.RemoveModule(&tweens);
}

}  // namespace
