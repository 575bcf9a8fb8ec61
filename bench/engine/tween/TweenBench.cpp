// Cost of the tween step of a frame with many tweens running.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;

constexpr float FRAME = 1.0f / 60.0f;

// Endless yoyo floats, like the sliders of a long level: each frame reads nothing and writes each
// value once.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::TweenManager tweens;
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.ToFloat([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Advance(FRAME, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(10000);

// Short vec3 tweens that finish and are replaced, so creation, completion and reuse of slots are
// part of the cost.
void BM_ChurnVec3Tweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::TweenManager tweens;
    std::vector<glm::vec3> values(static_cast<size_t>(count), glm::vec3(0.0f));
    auto start = [&](int i) {
        glm::vec3* v = &values[static_cast<size_t>(i)];
        tweens.ToVec3([v] { return *v; }, [v](const glm::vec3& x) { *v = x; }, glm::vec3(1.0f), 0.1f);
    };
    for (int i = 0; i < count; ++i) start(i);
    int next = 0;
    for (auto _ : state) {
        tweens.Advance(FRAME, FRAME);
        for (size_t i = tweens.ActiveCount(); i < static_cast<size_t>(count); ++i) start(next++ % count);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ChurnVec3Tweens)->Arg(10000);

}  // namespace
