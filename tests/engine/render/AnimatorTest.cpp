/*
 * Plays the clips of a small template and checks the poses they leave on its objects, then checks
 * how controller descriptions are parsed. The fixture builds a new Marker in its own world for
 * each test. Tests advance clip time by calling Update or by running world frames, and read the
 * outcome from transforms, materials and active flags. The last two tests parse their controllers
 * straight from JSON, without the fixture.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Tracks without a path act on the Marker object itself, the others on the child they name. Sparks
// starts inactive so that the first key of Pop, which turns it on, makes a difference a test can
// see.
constexpr const char* MARKER = R"({
  "name": "Marker",
  "components": [
    {"type": "MeshRenderer", "mesh": "box", "material": {"color": "#ffffff"}},
    {"type": "Animator", "controller": {
      "entry": "Idle",
      "triggers": {"Use": "Pop"},
      "clips": {
        "Idle": {"loop": true, "tracks": [
          {"path": "Ring", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 360, 0]]]}]},
        "Pop": {"next": "Idle", "tracks": [
          {"path": "Ring", "property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [2, 2, 2]], [0.5, [1, 1, 1]]]},
          {"property": "color", "keys": [[0, "#ffffff"], [0.5, "#ff0000"]]},
          {"path": "Ring/Sparks", "property": "active", "keys": [[0, true], [0.4, false]]},
          {"property": "position", "interpolation": "step", "keys": [[0, [0, 0, 0]], [0.3, [0, 1, 0]]]}]}}}}
  ],
  "children": [{"name": "Ring", "children": [{"name": "Sparks", "active": false}]}]
})";

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents(ComponentRegistry::Get());
        ASSERT_TRUE(world.Templates().AddFromJson("test/Marker.json", MARKER));
        marker = world.Instantiate("test/Marker.json");
        ASSERT_TRUE(marker);
        animator = marker->GetComponent<Animator>();
        ring = marker->transform().Find("Ring");
        sparks = marker->transform().Find("Ring/Sparks");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use these pointers
        // without checking them.
        ASSERT_TRUE(animator && ring && sparks);
    }
    World world;
    GameObject* marker = nullptr;
    Animator* animator = nullptr;
    Transform* ring = nullptr;
    Transform* sparks = nullptr;
};

TEST_F(AnimatorFixture, TheEntryClipPlaysFromTheStartAndLoops) {
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    animator->Update(0.5f);
    // A full turn takes 2 s, so 0.5 s gives 360 * 0.5 / 2 = 90 degrees.
    EXPECT_NEAR(ring->LocalEulerAngles().y, 90.0f, 0.01f);
    animator->Update(2.0f);  // wraps round to the same pose
    EXPECT_NEAR(glm::dot(ring->LocalRotation(), Transform::EulerToQuat({0, 90, 0})), 1.0f, 1e-4f);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorFixture, ATriggerPlaysItsClipThroughItsKeysAndThenTheNextClip) {
    animator->SetTrigger("Use");
    EXPECT_EQ(animator->CurrentClip(), "Pop");
    EXPECT_TRUE(sparks->gameObject().activeSelf()) << "the first pose applies at once";
    // at is the time one Update adds, not the clip time, so the rows check 0.125, 0.25, 0.35 and
    // 0.45 s. At 0.35 s the scale has fallen to 2 - 0.1 / 0.25 = 1.6 and green to 1 - 0.35 / 0.5 =
    // 0.3.
    struct Key {
        float at;
        float scale, green, y;
        bool sparksOn;
    } keys[] = {
        {0.125f, 1.5f, 0.75f, 0.0f, true},  // half way to the peak
        {0.125f, 2.0f, 0.5f, 0.0f, true},   // the peak at 0.25 s
        {0.1f, 1.6f, 0.3f, 1.0f, true},     // a step key jumps at 0.3 s
        {0.1f, 1.2f, 0.1f, 1.0f, false},    // sparks off after 0.4 s
    };
    for (const Key& k : keys) {
        animator->Update(k.at);
        EXPECT_NEAR(ring->LocalScale().x, k.scale, 1e-4f) << "at " << animator->ClipTime();
        EXPECT_NEAR(marker->GetComponent<MeshRenderer>()->material()->color().g, k.green, 1e-4f);
        EXPECT_NEAR(marker->transform().LocalPosition().y, k.y, 1e-6f);
        EXPECT_EQ(sparks->gameObject().activeSelf(), k.sparksOn);
    }
    animator->Update(0.1f);  // 0.55 s: Pop ended on its last pose, Idle took over for 0.05 s
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    // Idle has no scale track: the 1 is Pop's last key, which must be applied even though this
    // update steps past it.
    EXPECT_NEAR(ring->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(animator->ClipTime(), 0.05f, 1e-4f);
}

TEST_F(AnimatorFixture, UnboundTriggersAreIgnoredAndFramesAdvanceIt) {
    animator->Update(0.5f);
    animator->SetTrigger("Jump");
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    EXPECT_NEAR(animator->ClipTime(), 0.5f, 1e-6f);
    EXPECT_FALSE(animator->Play("Dance"));
    // Idle stood at 0.5 s; the trigger starts Pop from 0, so only the frames below count.
    animator->SetTrigger("Use");
    for (int i = 0; i < 6; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);  // 0.1 s of frames
    EXPECT_NEAR(animator->ClipTime(), 0.1f, 1e-4f);
    // 0.1 s into the 0.25 s rise from 1 to 2: 1 + 0.1 / 0.25 = 1.4.
    EXPECT_NEAR(ring->LocalScale().x, 1.4f, 1e-3f);
}

TEST_F(AnimatorFixture, CopiesShareTheTemplateMaterialUntilOneTakesItsOwn) {
    GameObject* other = world.Instantiate("test/Marker.json");
    auto* a = marker->GetComponent<MeshRenderer>();
    auto* b = other->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->sharedMaterial, b->sharedMaterial);
    const auto shared = a->sharedMaterial;
    marker->GetComponent<Animator>()->SetTrigger("Use");
    marker->GetComponent<Animator>()->Update(0.5f);  // colours the first copy red
    // Checked before this test calls material(), so the split can only come from Pop's colour
    // track.
    EXPECT_NE(a->sharedMaterial, shared);
    EXPECT_EQ(b->sharedMaterial, shared);
    EXPECT_EQ(shared->color(), glm::vec4(1, 1, 1, 1)) << "the template's material is never changed";
    EXPECT_EQ(a->material()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a->material(), a->material()) << "one own copy, made once";
}

TEST(AnimatorController, MistakesAreNamed) {
    // Each row pairs a faulty description with a fragment of the message it must give, which
    // leaves the rest of the wording free.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"clips": {"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})",
         "unknown property 'wobble'"},
        {R"({"triggers": {"Go": "Missing"}, "clips": {}})", "trigger 'Go' names no clip"},
        {R"({"clips": {"A": {"next": "B"}}})", "next clip 'B' does not exist"},
        {R"({"clips": {"A": {"tracks": [{"property": "scale", "keys": [[1, [1,1,1]], [0, [2,2,2]]]}]}}})",
         "must be in time order"},
        {R"({"clips": {"A": {"tracks": [{"property": "scale", "keys": [[0, 1]]}]}}})", "expected 3 numbers"},
        {R"({"entry": "Nope", "clips": {}})", "'entry' names no clip"},
    };
    for (auto [json, message] : bad) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromDescription(nlohmann::json::parse(json), error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " gave: " << error;
    }
}

TEST(AnimatorController, OtherModulesAddProperties) {
    int seen = 0;
    // Registered before the description is parsed, because parsing refuses a property name it
    // doesn't know, as the wobble row above shows.
    Animator::RegisterProperty("fillAmount", 1, [&](GameObject&, const glm::vec4& v) {
        seen = int(v.x * 100);
        return true;
    });
    std::string error;
    auto c = AnimatorController::FromDescription(
        nlohmann::json::parse(
            R"({"clips": {"Fill": {"tracks": [{"property": "fillAmount", "keys": [[0, 0], [1, 1]]}]}}})"),
        error);
    ASSERT_TRUE(c) << error;
    World world;
    GameObject* o = world.CreateObject("Bar");
    auto* a = o->AddComponent<Animator>();
    a->controller = c;
    a->Play("Fill");
    a->Update(0.25f);
    // A quarter of the way from 0 to 1, v.x is 0.25, and 0.25 * 100 = 25.
    EXPECT_EQ(seen, 25);
}

}  // namespace
}  // namespace engine
