// Copying a 200-object template, and one frame of a world with 1,000 idle components.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// Overrides no callbacks, so a frame over many of these measures the engine's cost per component.
// The three fields give the template copy a number, a vector and an object reference to carry
// over.
class Idle : public Component {
public:
    float speed = 1;
    glm::vec3 axis{0, 1, 0};
    Ref<GameObject> target;
};

// A room-like tree: 20 pieces of furniture, each with 9 parts, plus the room and its floor.
std::string RoomJson() {
    std::string pieces;
    for (int i = 0; i < 20; ++i) {
        std::string parts;
        // The comma goes in front of every part but the first, since JSON allows none after the
        // last.
        for (int j = 0; j < 9; ++j)
            parts +=
                std::string(j ? "," : "") + R"({"name": "Part)" + std::to_string(j) +
                R"(", "position": [0, 0.1, 0], "components": [{"type": "Idle", "speed": 2, "axis": [1, 0, 0]}]})";
        pieces += std::string(i ? "," : "") + R"({"name": "Piece)" + std::to_string(i) +
                  R"(", "position": [)" + std::to_string(i) +
                  R"(, 0, 0], "components": [{"type": "Idle", "target": "Piece)" + std::to_string(i) +
                  R"(/Part0"}], "children": [)" + parts + "]}";
    }
    // 20 x 10 = 200 objects; the root holds them.
    return R"({"name": "Room", "children": [)" + pieces + "]}";
}

void CopyTemplate200(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    // Registered before the JSON is added and loaded, because the template names its components
    // and their fields by these strings.
    ComponentRegistry::Get()
        .Register<Idle>("Idle")
        .Field("speed", &Idle::speed)
        .Field("axis", &Idle::axis)
        .Field("target", &Idle::target);
    // The search folder need not exist: the template is added from memory below and loaded under
    // the same name.
    TemplateLibrary library({"/nonexistent"});
    library.AddFromJson("Room.json", RoomJson());
    const Template* t = library.Load("Room.json");
    if (!t) {
        state.SkipWithError("the room template did not load");
        return;
    }
    World world(&library);
    for (auto _ : state) {
        GameObject* room = world.Instantiate(*t);
        benchmark::DoNotOptimize(room);
        // Removal is kept out of the timing. It happens within the iteration, so rooms don't pile
        // up and each copy starts from an equally empty world.
        state.PauseTiming();
        world.DestroyImmediate(room);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(t->ObjectCount());
}
BENCHMARK(CopyTemplate200)->Unit(benchmark::kMicrosecond);

void FrameWith1000IdleComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("Idle" + std::to_string(i))->AddComponent<Idle>();
    // One untimed frame first, so that work done only on the first frame stays out of the
    // measurement.
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    for (auto _ : state) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
}
BENCHMARK(FrameWith1000IdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
