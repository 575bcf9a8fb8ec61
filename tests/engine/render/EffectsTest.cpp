/*
 * Steps particle systems and trails by hand and checks what they hold afterwards, with nothing
 * drawn. The fixture supplies a World and two registered presets, and a test then sets fields on a
 * component, starts it with Play, Emit or Advance, and moves time on in fixed steps. Time is thus
 * an input, so counts, ages and positions can be worked out on paper. One test drives the
 * component through World::Frame instead, to cover the path a running game takes.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/LogRecorder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Effects : public ::testing::Test {
protected:
    // Looks registered the way a game registers its own.
    Effects() {
        // The preset registry is static and outlives a test, while gtest builds a new fixture for
        // each one. Registering here again restores this look after a test has replaced it.
        ParticlePresets::Register("TestSparkle", [](ParticleSystem& ps) {
            ps.duration = 0.6f;
            ps.startLifetime = {0.4f, 0.8f};
            ps.startSpeed = {0.5f, 1.8f};
            ps.drag = 2.0f;
            ps.shape = ParticleEmitShape::Sphere;
            ps.shapeRadius = 0.15f;
            ps.sprite = ParticleSprite::Star;
            ps.blend = BlendMode::Additive;
        });
        ParticlePresets::Register("TestSmoke", [](ParticleSystem& ps) {
            ps.duration = 2.0f;
            ps.startLifetime = {1.5f, 2.5f};
            ps.startSpeed = {0.2f, 0.5f};
            ps.gravityModifier = -0.03f;
            ps.shape = ParticleEmitShape::Hemisphere;
            ps.sprite = ParticleSprite::SoftCircle;
        });
    }
    // Ranges with equal ends leave nothing to chance: one second of life, no speed of its own,
    // born exactly at the object's position. Tests override fields on the result before they call
    // Play or Emit.
    ParticleSystem* MakeParticles() {
        GameObject* o = world.CreateObject("Effect");
        o->transform().SetPosition({1, 2, 3});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->startLifetime = {1.0f, 1.0f};
        ps->startSpeed = {0.0f, 0.0f};
        ps->shape = ParticleEmitShape::Point;
        return ps;
    }
    World world;
};

TEST_F(Effects, ABurstIsEmittedAtOnceAndExpiresWithItsLifetime) {
    ParticleSystem* ps = MakeParticles();
    ps->burstCount = 30;
    ps->duration = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Checked before any Simulate, so the burst must come from Play itself.
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_EQ(ps->Particles()[0].position, glm::vec3(1, 2, 3));
    ps->Simulate(0.6f);  // past the duration: emitting ends, the particles live on
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    ps->Simulate(0.5f);  // 1.1 s: past their lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a one-shot effect stops once its last particle died";
}

TEST_F(Effects, ContinuousEmissionLoopsAndStopKeepsOrClears) {
    ParticleSystem* ps = MakeParticles();
    ps->rateOverTime = 10.0f;
    ps->looping = true;
    ps->duration = 1.0f;
    ps->burstCount = 5;
    ps->startLifetime = {10.0f, 10.0f};
    ps->Play();
    for (int i = 0; i < 140; ++i) ps->Simulate(0.02f);  // 2.8 s: three loops, each with its burst
    // 10 per second for 2.8 s gives 28, and the bursts at 0, 1 and 2 s add 15, so 43. The
    // tolerance of 1 absorbs rounding over 140 small steps. The 10 s lifetime keeps any particle
    // from expiring meanwhile.
    EXPECT_NEAR(ps->particleCount(), 28 + 3 * 5, 1);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->particleCount();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), left) << "stopping ends emission only";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Effects, EmitWorksWithoutPlayingAndRespectsTheCap) {
    ParticleSystem* ps = MakeParticles();
    ps->maxParticles = 20;
    // Of the 50 asked for, the 30 beyond the cap are dropped.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Effects, GravityDragAndOverLifeValues) {
    ParticleSystem* ps = MakeParticles();
    ps->gravityModifier = 1.0f;
    ps->startSize = {0.2f, 0.2f};
    // Start, middle and end factors. At half life the middle one applies in full: 0.2 * 2 = 0.4.
    ps->sizeOverLife = {1.0f, 2.0f, 0.0f};
    // Both start colours are equal, so a pick between them cannot change the result.
    ps->startColor = ps->startColor2 = {1, 0.5f, 0.5f, 1};
    ps->colorOverLifeStart = {1, 1, 1, 1};
    ps->colorOverLifeEnd = {1, 1, 1, 0};
    ps->Emit(1);
    for (int i = 0; i < 50; ++i) ps->Simulate(0.01f);  // half its life
    const Particle& p = ps->Particles()[0];
    // The start speed is zero, so gravity alone accounts for this: 9.81 * 0.5 = 4.905 downwards.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(p.position.y, 2.0f - 1.0f);  // fell about g t^2 / 2 = 1.2 units
    EXPECT_NEAR(ps->SizeNow(p), 0.4f, 1e-3f);
    EXPECT_NEAR(ps->ColorNow(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ColorNow(p).g, 0.5f, 1e-6f);
}

TEST_F(Effects, PresetsSetTheFieldsTheyNameAndUnknownNamesChangeNothing) {
    ParticleSystem* ps = MakeParticles();
    ASSERT_TRUE(ParticlePresets::Apply(*ps, "TestSparkle"));
    EXPECT_EQ(ps->startSpeed, glm::vec2(0.5f, 1.8f));
    EXPECT_EQ(ps->sprite, ParticleSprite::Star);
    EXPECT_EQ(ps->startSize, glm::vec2(0.1f, 0.1f)) << "fields the preset leaves alone keep their values";

    // This version sets drag only, so the fields written by the first Apply stay as they were.
    ParticlePresets::Register("TestSparkle", [](ParticleSystem& p) { p.drag = 7.0f; });
    ASSERT_TRUE(ParticlePresets::Apply(*ps, "TestSparkle"));
    EXPECT_EQ(ps->drag, 7.0f) << "registering a name again replaces its preset";

    // Must exist before the failing Apply, or the warning would go unrecorded.
    support::LogRecorder log;
    EXPECT_FALSE(ParticlePresets::Apply(*ps, "NoSuchLook"));
    EXPECT_EQ(ps->drag, 7.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"NoSuchLook"}), 1);
    EXPECT_FALSE(ParticlePresets::IsKnown("NoSuchLook"));
    EXPECT_TRUE(ParticlePresets::IsKnown("TestSmoke"));
}

TEST_F(Effects, LiveParticlesCanBeReadMovedAndWrittenBack) {
    // As the flying-coins effect does: pull every particle towards a target each frame.
    ParticleSystem* ps = MakeParticles();
    ASSERT_TRUE(ParticlePresets::Apply(*ps, "TestSparkle"));
    // Has to follow Apply, which sets 0.4 to 0.8 s, and precede Emit. The loop runs for one
    // second, so with the preset's lifetimes particles would die and the count of 50 would fail.
    ps->startLifetime = {2.0f, 2.0f};
    ps->Emit(50);
    std::vector<Particle> buffer(50);
    const glm::vec3 target(5, 5, 0);
    for (int frame = 0; frame < 60; ++frame) {
        const int n = ps->GetParticles(buffer);
        ASSERT_EQ(n, 50);
        // Each frame leaves 80% of the distance, so the starting gap all but vanishes in 60
        // frames. What remains is the particles' own motion: an undamped 1.8 units per second
        // would settle about 0.15 away, so the 0.1 checked below also depends on the preset's
        // drag.
        for (int i = 0; i < n; ++i) buffer[i].position += (target - buffer[i].position) * 0.2f;
        ps->SetParticles(std::span(buffer).first(n));
        ps->Simulate(1.0f / 60.0f);
    }
    for (const Particle& p : ps->Particles()) EXPECT_LT(glm::distance(p.position, target), 0.1f);
    // Shrinks the buffer to the live count, so that writing the whole vector back adds no stale
    // entries.
    buffer.resize(ps->GetParticles(buffer));
    buffer[0].remainingLifetime = 0.0f;  // writing a dead particle removes it
    ps->SetParticles(buffer);
    EXPECT_EQ(ps->particleCount(), 49);
}

TEST_F(Effects, ParticlesRunInTheFrameLoopWithPlayOnAwake) {
    GameObject* o = world.CreateObject("Smoke");
    auto* ps = o->AddComponent<ParticleSystem>();
    ASSERT_TRUE(ParticlePresets::Apply(*ps, "TestSmoke"));
    ps->rateOverTime = 30.0f;
    ps->looping = true;
    ps->playOnAwake = true;
    o->SetActive(false);
    o->SetActive(true);  // enabling plays it
    for (int i = 0; i < 60; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_TRUE(ps->isPlaying());
    // Sixty frames make about one second at 30 per second. The preset's shortest lifetime is 1.5
    // s, so none has died yet.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    EXPECT_FALSE(ps->WorldBounds().IsEmpty());
}

TEST_F(Effects, TrailFollowsAgesStopsAndClears) {
    GameObject* o = world.CreateObject("Bottle");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.625f;  // times in sixteenths of a second add up exactly
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // Steps of 0.2 exceed minVertexDistance, so each Advance adds a point.
        o->transform().SetPosition({i * 0.2f, 0, 0});
        trail->Advance(0.0625f);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    o->transform().SetPosition({1.85f, 0, 0});  // less than minVertexDistance from the last point
    trail->Advance(0.0625f);
    EXPECT_EQ(trail->positionCount(), 10);
    // A point starts at age 0 on the Advance that adds it, so ten later steps make 0.625. An age
    // equal to the trail's time is still kept; only a greater one drops the point.
    EXPECT_EQ(trail->Points().front().age, 0.625f);
    trail->Advance(0.0625f);  // the oldest point is now older than the trail's time
    EXPECT_EQ(trail->positionCount(), 9);
    trail->emitting = false;
    o->transform().SetPosition({5, 0, 0});
    trail->Advance(0.125f);
    // Two more sixteenths push two more points past 0.625, and 9 becomes 7.
    EXPECT_EQ(trail->positionCount(), 7) << "no new points while not emitting";
    // The newest stored point is at x = 1.8, so only the object's current position can carry the
    // bounds this far.
    EXPECT_GT(trail->WorldBounds().max.x, 4.9f) << "the ribbon reaches the object";
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(trail->WorldBounds().IsEmpty());
}

}  // namespace
}  // namespace engine
