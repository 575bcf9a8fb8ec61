// The game's speed beside the floor a bare program sets on the same machine, in one run, each in a
// process of its own under the same display (Xvfb when there is none) with llvmpipe limited to two
// threads:
//
//   BM_PlayFrames/W/H   the game (build/houseflip --autoplay 1 --stats) plays the first level in a
//                       window of W x H; its frame-time percentiles while the level runs, draw calls,
//                       triangles and shaded fragments per pixel, and its peak memory. Beside them
//                       hf-bare-gl draws the meshes the game showed mid-level (written from a headless
//                       run of the same level) with one flat shader, and opens a bare window.
//   BM_LaunchToMenu     launch to an interactive main menu in the window (a first launch with the
//                       consent question settled) beside a bare SDL2 + OpenGL window's first frame:
//                       the time from starting the process to the line each prints, median of five.
//
// The ratios (game / bare) are counters too. Extra arguments to the game: HF_BENCH_GAME_ARGS; another
// build of the game (to compare two): HF_BENCH_GAME.

#include "../../tests/engine/render/TestDisplay.h"

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/RenderRegistry.h"
#include "game/core/GameController.h"
#include "platform/ads/HouseAdNetwork.h"
#include "tests/support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// ---- Child processes ----

struct ChildRun {
    bool started = false;
    int exitStatus = -1;
    std::vector<std::string> lines;
    double awaitedLineMs = -1;  // from the start to the line awaited, when it came
    double peakMiB = 0;
};

// Runs argv with LP_NUM_THREADS=2 and reads its standard output line by line. With `awaited`, the
// child is stopped (SIGTERM) once a line starting with it came.
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& awaited = {}) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    setenv("LP_NUM_THREADS", "2", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    run.started = true;
    std::string pending;
    char buf[4096];
    bool stopped = false;
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!awaited.empty() && run.awaitedLineMs < 0 && line.rfind(awaited, 0) == 0) {
                run.awaitedLineMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!stopped) kill(pid, SIGTERM);
                stopped = true;
            }
            run.lines.push_back(std::move(line));
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// The numbers after each of `names` in the first line starting with `prefix`.
std::map<std::string, double> Numbers(const ChildRun& run, const std::string& prefix,
                                      const std::vector<std::string>& names) {
    std::map<std::string, double> found;
    for (const std::string& line : run.lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        for (const std::string& name : names) {
            const size_t at = line.find(name + " ");
            if (at != std::string::npos) found[name] = std::atof(line.c_str() + at + name.size() + 1);
        }
        break;
    }
    return found;
}

// The game's command line: the binary (HF_BENCH_GAME or the one built beside), args, extra args.
std::vector<std::string> GameArgs(std::vector<std::string> args) {
    const char* game = std::getenv("HF_BENCH_GAME");
    args.insert(args.begin(), game && *game ? game : HF_GAME_BINARY);
    if (const char* extra = std::getenv("HF_BENCH_GAME_ARGS")) {
        std::istringstream words(extra);
        for (std::string w; words >> w;) args.push_back(w);
    }
    return args;
}

// ---- The view the bare program draws ----

template <typename T>
void Put(std::ofstream& out, const T* data, size_t count = 1) {
    out.write(reinterpret_cast<const char*>(data), std::streamsize(sizeof(T) * count));
}

// Plays the first level headless (same seed as the window run) and writes the meshes in view in
// the 90th frame of play, with the main camera's view-projection for a 9:16 window.
bool WriteLevelView(const std::string& path, std::string* why) {
    support::ScratchDir data("hf-bench-view");
    app::LaunchOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 1;
    options.autoplay = "1";
    options.dataDir = data.Path();
    int playFrames = 0;
    bool written = false;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World&, int64_t) {
        const game::GameController* c = game::GameController::Instance();
        if (written || !c || c->CurrentState() != game::GameController::State::Run || ++playFrames < 90)
            return;
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        std::ofstream out(path, std::ios::binary);
        out.write("HFVIEW1\n", 8);
        const glm::mat4 viewProj = camera->ProjectionMatrix(9.0f / 16.0f) * camera->ViewMatrix();
        Put(out, &viewProj[0][0], 16);
        std::map<const engine::Mesh*, uint32_t> index;
        std::vector<const engine::Mesh*> meshes;
        struct Draw {
            uint32_t mesh;
            glm::mat4 model;
            glm::vec4 color;
        };
        std::vector<Draw> draws;
        for (engine::Renderer* r : engine::detail::RenderRegistry::Get().renderers) {
            if (r->Kind() != engine::RendererKind::Mesh || !r->isVisible()) continue;
            auto* mr = static_cast<engine::MeshRenderer*>(r);
            if (!mr->mesh || mr->mesh->indices.empty()) continue;
            auto [it, added] = index.emplace(mr->mesh.get(), uint32_t(meshes.size()));
            if (added) meshes.push_back(mr->mesh.get());
            const glm::vec4 color = mr->sharedMaterial ? mr->sharedMaterial->color() : glm::vec4(0.85f);
            draws.push_back({it->second, mr->transform().LocalToWorld(), color});
        }
        const uint32_t meshCount = uint32_t(meshes.size());
        Put(out, &meshCount);
        for (const engine::Mesh* m : meshes) {
            const uint32_t vertices = uint32_t(m->vertices.size()), indices = uint32_t(m->indices.size());
            Put(out, &vertices);
            for (const engine::MeshVertex& v : m->vertices) {
                Put(out, &v.position.x, 3);
                Put(out, &v.normal.x, 3);
            }
            Put(out, &indices);
            Put(out, m->indices.data(), indices);
        }
        const uint32_t drawCount = uint32_t(draws.size());
        Put(out, &drawCount);
        for (const Draw& d : draws) {
            Put(out, &d.mesh);
            Put(out, &d.model[0][0], 16);
            Put(out, &d.color.x, 4);
        }
        written = bool(out);
    };
    const app::RunResult result = app::RunGame(options, hooks);
    engine::Log::SetEnabled(true);
    if (!written && why)
        *why = result.exitCode != 0 ? result.message : "the level never reached 90 frames of play";
    return written;
}

struct Setup {
    std::string error;
    std::unique_ptr<support::ScratchDir> folder;
    std::string viewPath;
};

const Setup& GetSetup() {
    static Setup setup = [] {
        Setup s;
        if (!engine::testing::EnsureDisplay(&s.error)) return s;
        s.folder = std::make_unique<support::ScratchDir>("hf-bench-limits");
        s.viewPath = *s.folder / "level.view";
        if (!WriteLevelView(s.viewPath, &s.error)) s.viewPath.clear();
        return s;
    }();
    return setup;
}

std::string SizeArg(benchmark::State& state) {
    return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

void BM_PlayFrames(benchmark::State& state) {
    const Setup& setup = GetSetup();
    if (setup.viewPath.empty()) {
        state.SkipWithError(("no level view to draw: " + setup.error).c_str());
        return;
    }
    const std::string size = SizeArg(state);
    for (auto _ : state) {
        support::ScratchDir data("hf-bench-play");
        const ChildRun game = RunChild(GameArgs({"--autoplay", "1", "--stats", "--seed", "1", "--quiet",
                                                 "--size", size, "--data-dir", data.Path()}));
        const auto play = Numbers(game, "stats: in play ", {"p50", "p95", "p99"});
        const auto work = Numbers(game, "stats: in play per frame:",
                                  {"draw calls", "triangles", "shaded fragments per pixel", "render scale"});
        if (game.exitStatus != 0 || play.size() < 3) {
            state.SkipWithError("the game did not play the level with --stats");
            return;
        }
        const ChildRun bare = RunChild({HF_BARE_GL_BINARY, "--size", size, "--scene", setup.viewPath});
        const auto limit = Numbers(bare, "frame time ms", {"p50", "p95", "p99", "draw calls", "triangles"});
        const ChildRun window = RunChild({HF_BARE_GL_BINARY, "--size", size, "--first-frame"});
        if (bare.exitStatus != 0 || limit.size() < 5 || window.exitStatus != 0) {
            state.SkipWithError("hf-bare-gl did not run");
            return;
        }
        state.counters["p50_ms"] = play.at("p50");
        state.counters["p95_ms"] = play.at("p95");
        state.counters["p99_ms"] = play.at("p99");
        for (const auto& [name, value] : work) {
            std::string key = name;
            std::replace(key.begin(), key.end(), ' ', '_');
            state.counters[key] = value;
        }
        state.counters["peak_MiB"] = game.peakMiB;
        state.counters["bare_p50_ms"] = limit.at("p50");
        state.counters["bare_p99_ms"] = limit.at("p99");
        state.counters["bare_draw_calls"] = limit.at("draw calls");
        state.counters["bare_triangles"] = limit.at("triangles");
        state.counters["bare_peak_MiB"] = bare.peakMiB;
        state.counters["bare_window_peak_MiB"] = window.peakMiB;
        state.counters["p99_ratio"] = play.at("p99") / std::max(limit.at("p99"), 1e-3);
        state.counters["memory_ratio"] = game.peakMiB / std::max(bare.peakMiB, 1e-3);
    }
}
BENCHMARK(BM_PlayFrames)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LaunchToMenu(benchmark::State& state) {
    if (const Setup& setup = GetSetup(); !setup.error.empty() && setup.viewPath.empty() && !setup.folder) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    const std::string consent =
        std::string(platform::ads::HouseAdNetwork::CONSENT_STATE_NAME) + "=does_not_apply";
    for (auto _ : state) {
        std::vector<double> game, bare;
        for (int i = 0; i < 5; ++i) {
            support::ScratchDir data("hf-bench-launch");
            const ChildRun g = RunChild(GameArgs({"--stats", "--quiet", "--size", "540x960", "--frames",
                                                  "3000", "--set", consent, "--data-dir", data.Path()}),
                                        "stats: main menu interactive");
            const ChildRun b =
                RunChild({HF_BARE_GL_BINARY, "--size", "540x960", "--first-frame"}, "first frame");
            if (g.awaitedLineMs < 0 || b.awaitedLineMs < 0) {
                state.SkipWithError(g.awaitedLineMs < 0 ? "the game's main menu never became interactive"
                                                        : "hf-bare-gl showed no first frame");
                return;
            }
            game.push_back(g.awaitedLineMs);
            bare.push_back(b.awaitedLineMs);
        }
        state.counters["menu_ms"] = Median(game);
        state.counters["bare_window_ms"] = Median(bare);
        state.counters["ratio"] = Median(game) / std::max(Median(bare), 1e-3);
    }
}
BENCHMARK(BM_LaunchToMenu)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
