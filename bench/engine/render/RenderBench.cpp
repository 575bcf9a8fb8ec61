// Frame time of a room-like scene of 300 objects at 540 x 960 and 1080 x 1920, drawn into a real
// window (under Xvfb when there is no display) with llvmpipe limited to two threads. Reports the
// median and 99th percentile frame times as counters.
//
// For looking into costs: HF_BENCH_MSAA=N multisamples (also on llvmpipe), HF_BENCH_NOTEX=1
// draws without textures, HF_BENCH_EMPTY=1 draws no rooms (what clearing and presenting cost),
// HF_BENCH_NOBATCH=1 draws every renderer on its own (no static batching).

#include "../../../tests/engine/render/TestDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureRecipes.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/StaticBatcher.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Builds a material from a shader, a colour and an optional texture recipe; with a null texture
// the scale is ignored. HF_BENCH_NOTEX counts once it is set, whatever its value, so
// HF_BENCH_NOTEX=0 also drops the textures.
std::shared_ptr<Material> Mat(ShaderKind shader, glm::vec4 color, const char* texture = nullptr,
                              glm::vec2 scale = {1, 1}) {
    auto m = Material::Create(shader);
    m->SetColor(color);
    if (texture && !std::getenv("HF_BENCH_NOTEX")) {
        m->SetMainTexture(TextureRecipes::Find(texture));
        m->SetMainTextureScale(scale);
    }
    return m;
}

// A burst of coloured squares, registered as a game registers its looks.
void ConfettiLook(ParticleSystem& ps) {
    ps.duration = 2.0f;
    ps.startLifetime = {1.6f, 2.6f};
    ps.startSpeed = {4.0f, 8.0f};
    ps.startSize = {0.08f, 0.14f};
    ps.startRotation = {0.0f, 360.0f};
    ps.angularVelocity = {-540.0f, 540.0f};
    ps.startColor = {1.0f, 0.35f, 0.45f, 1.0f};
    ps.startColor2 = {0.30f, 0.75f, 1.0f, 1.0f};
    ps.gravityModifier = 0.35f;
    ps.drag = 1.2f;
    ps.shape = ParticleEmitShape::Cone;
    ps.coneAngle = 35.0f;
    ps.shapeRadius = 0.2f;
    ps.sizeOverLife = {1.0f, 1.0f, 0.8f};
    ps.colorOverLifeStart = {1, 1, 1, 1};
    // Only alpha changes, from 1 to 0, so the squares fade out; this relies on the transparent
    // blending set below.
    ps.colorOverLifeEnd = {1, 1, 1, 0};
    ps.sprite = ParticleSprite::Square;
    ps.blend = BlendMode::Transparent;
}

// Six rooms in a row, each with walls, floor, skirting and furniture: 300 renderers in all. As in
// the game, each room is one top-level object with its furniture under it.
void BuildRooms(World& world) {
    const auto box = MeshFactory::Box();
    const auto rounded = MeshFactory::RoundedBox({1, 1, 1}, 0.12f);
    const auto ball = MeshFactory::Sphere(0.5f);
    const auto cylinder = MeshFactory::Cylinder(0.5f, 1.0f);
    // Pairs of radius and height, turned about the vertical axis. The first and last radius are 0,
    // which closes the bottom at height 0 and the top at height 1.
    const std::vector<glm::vec2> profile = {{0, 0},        {0.26f, 0},   {0.28f, 0.55f},
                                            {0.12f, 0.8f}, {0.1f, 1.0f}, {0, 1.0f}};
    const auto bottle = MeshFactory::Lathe(profile, 32);
    const auto wall = Mat(ShaderKind::Wall, {0.95f, 0.88f, 0.8f, 1}, "wallpaperDamask", {8, 3.5f});
    const auto floor = Mat(ShaderKind::Lit, {1, 1, 1, 1}, "woodFloor", {4, 3});
    const std::shared_ptr<Material> furniture[] = {
        Mat(ShaderKind::Lit, {0.95f, 0.55f, 0.25f, 1}), Mat(ShaderKind::Lit, {0.35f, 0.6f, 0.95f, 1}),
        Mat(ShaderKind::Lit, {0.85f, 0.35f, 0.45f, 1}),
        Mat(ShaderKind::Lit, {0.9f, 0.9f, 0.85f, 1}, "tilesWhite", {2, 2})};
    int count = 0;
    // The add lambda captures this by reference and dereferences it, so a room must be assigned
    // before the first add.
    GameObject* roomObject = nullptr;
    auto add = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, glm::vec3 pos,
                   glm::vec3 scale) {
        GameObject* o = world.CreateObject("Object");
        o->transform().SetParent(&roomObject->transform());
        o->transform().SetPosition(pos);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = m;
        ++count;
    };
    // Each pass adds 3 shell parts and 47 pieces of furniture: 6 * 50 = 300. The room object
    // itself is not moved; the offset x0 goes into each part's position.
    for (int room = 0; room < 6; ++room) {
        const float x0 = room * 10.0f;
        roomObject = world.CreateObject("Room");
        add(box, floor, {x0, -0.1f, 0}, {10, 0.2f, 8});
        add(box, wall, {x0, 2, 4}, {10, 4, 0.2f});
        add(box, furniture[3], {x0, 0.1f, 3.85f}, {10, 0.2f, 0.1f});
        for (int i = 0; i < 47; ++i) {
            // Ten columns 1 apart, rows 1.4 apart; i / 10 is an integer division. For i = 23,
            // column 3 and row 2 give fx = x0 - 1.5 and fz = 0.3.
            const float fx = x0 - 4.5f + float(i % 10), fz = -2.5f + float(i / 10) * 1.4f;
            const auto& mat = furniture[i % 4];
            switch (i % 4) {
                case 0:
                    add(box, mat, {fx, 0.4f, fz}, {0.8f, 0.8f, 0.6f});
                    break;
                case 1:
                    add(rounded, mat, {fx, 0.3f, fz}, {0.9f, 0.6f, 0.7f});
                    break;
                case 2:
                    add(cylinder, mat, {fx, 0.5f, fz}, {0.5f, 1.0f, 0.5f});
                    break;
                default:
                    // Here i % 8 is either 3 (ball) or 7 (bottle). The ball's radius is 0.5 * 0.8
                    // = 0.4, so it is raised by that to rest on the floor; the bottle's profile
                    // already starts at height 0.
                    add(i % 8 == 3 ? ball : bottle, mat, {fx, 0.0f + (i % 8 == 3 ? 0.4f : 0.0f), fz},
                        glm::vec3(0.8f));
            }
        }
    }
    // The player's effects: a trail, a shadow and a burst of confetti.
    GameObject* player = world.CreateObject("Bottle");
    auto* r = player->AddComponent<MeshRenderer>();
    r->mesh = bottle;
    r->sharedMaterial = furniture[1];
    player->transform().SetPosition({2, 1.5f, 0});
    player->AddComponent<BlobShadow>();
    auto* trail = player->AddComponent<TrailRenderer>();
    // Fills the trail by hand before any frame runs: 20 steps of 0.01 s along a wave, leaving the
    // player at x = 1.9.
    for (int i = 0; i < 20; ++i) {
        player->transform().SetPosition({i * 0.1f, 1.5f + std::sin(i * 0.3f) * 0.3f, 0});
        trail->Advance(0.01f);
    }
    auto* ps = world.CreateObject("Confetti")->AddComponent<ParticleSystem>();
    ParticlePresets::Register("Confetti", ConfettiLook);
    ParticlePresets::Apply(*ps, "Confetti");
    // Set after Apply, so the preset can't replace these values. Looping keeps the emitter going
    // past its 2 s duration for as long as the benchmark runs.
    ps->looping = true;
    ps->rateOverTime = 60;
    ps->Play();
    benchmark::DoNotOptimize(count);
}

// The member order matters: destruction runs in reverse, so the world goes first, while the
// renderer it points to still exists, and the renderer goes before the window whose OpenGL context
// it uses.
struct Rig {
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<World> world;
    std::string error;
};

// Built on the first call and shared by both window sizes. The world is created only after every
// step that can fail, so a null world means setup failed and error holds the reason.
Rig& GetRig() {
    static Rig rig = [] {
        Rig r;
        // The final 0 keeps a thread count already set in the environment. This has to come before
        // the OpenGL context exists, as the driver reads it when it starts.
        setenv("LP_NUM_THREADS", "2", 0);
        Log::SetConsoleOutput(false);
        if (!engine::testing::EnsureDisplay(&r.error)) return r;
        WindowOptions o;
        // With vsync on, presenting would wait for the display and hide the real frame time.
        o.vsync = false;
        r.window = Window::Create(o, &r.error);
        if (!r.window) return r;
        RenderOptions ro;
        if (const char* samples = std::getenv("HF_BENCH_MSAA")) {
            ro.msaaSamples = std::atoi(samples);
            ro.multisampleInSoftware = true;
        }
        r.renderer = RenderSystem::CreateOpenGl(ro, &r.error);
        if (!r.renderer) return r;
        if (std::getenv("HF_BENCH_NOBATCH")) r.renderer->SetStaticBatching(false);
        r.world = std::make_unique<World>();
        r.world->AddModule(r.renderer.get());
        if (!std::getenv("HF_BENCH_EMPTY")) BuildRooms(*r.world);
        GameObject* cam = r.world->CreateObject("Camera");
        cam->transform().SetPosition({2, 2.8f, -7});
        cam->transform().SetEulerAngles({14, 0, 0});
        cam->AddComponent<Camera>();
        GameObject* sun = r.world->CreateObject("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        return r;
    }();
    return rig;
}

void BM_RoomFrame(benchmark::State& state) {
    Rig& rig = GetRig();
    if (!rig.world) {
        state.SkipWithError(("no OpenGL window: " + rig.error).c_str());
        return;
    }
    const int w = int(state.range(0)), h = int(state.range(1));
    rig.window->SetSize(w, h);
    // Settle the new size, upload everything once and let the still meshes be batched, as they are
    // a second into a level.
    for (uint64_t i = 0; i < detail::StaticBatcher::SETTLE_FRAMES + 10; ++i) {
        rig.window->PumpEvents();
        rig.world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        rig.window->Present();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rig.window->PumpEvents();
        rig.world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        rig.window->Present();
        // The clock is read before push_back runs, so storing the sample is not part of it.
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: for 300 samples, index 150.
    const double median = ms[ms.size() / 2];
    // Nearest rank, less one for the index: 300 * 0.99 = 297 gives index 296, so three samples lie
    // above it in the order.
    const double p99 = ms[std::min(ms.size() - 1, size_t(std::ceil(ms.size() * 0.99)) - 1)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps_median"] = 1000.0 / median;
    state.counters["drawn"] = rig.renderer->Stats().drawnObjects;
    state.counters["draw_calls"] = rig.renderer->Stats().drawCalls;
    state.counters["batched"] = rig.renderer->Stats().batchedRenderers;
    state.counters["drawable_h"] = rig.window->DrawableSize().y;
}
// The fixed 300 iterations guarantee samples to index and keep the percentile ranks the same from
// run to run.
BENCHMARK(BM_RoomFrame)->Args({540, 960})->Args({1080, 1920})->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
