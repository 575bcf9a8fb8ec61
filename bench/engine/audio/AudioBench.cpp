// What the audio manager costs the frame: a play from a contact handler, the per-frame update,
// and building the manager over the shipped bank (game and test start-up).

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

engine::AudioConfig Shipped(engine::AudioOutput output) {
    engine::AudioConfig config = engine::AudioConfig::Defaults();
    config.output = output;
    return config;
}

// Null output, no time passing: after the first 32 plays every play takes over a voice, the
// dearest path of Play.
void BM_PlayWithFullPool(benchmark::State& state) {
    engine::AudioManager audio(Shipped(engine::AudioOutput::Null));
    for (auto _ : state) {
        audio.PlayAt("default", {1.0f, 0.0f, -3.0f}, 42);
    }
}
BENCHMARK(BM_PlayWithFullPool);

void BM_UpdateWithFullPool(benchmark::State& state) {
    engine::AudioManager audio(Shipped(engine::AudioOutput::Loopback));
    for (int i = 0; i < 32; ++i) audio.Play("Treadmill");
    for (auto _ : state) audio.Update(1.0f / 60.0f);
}
BENCHMARK(BM_UpdateWithFullPool);

// 16 sounds mixed for one 60 Hz frame (735 frames) on the loopback mixer.
void BM_MixOneFrameOf16Voices(benchmark::State& state) {
    engine::AudioManager audio(Shipped(engine::AudioOutput::Loopback));
    audio.SetListener({0, 1, 5}, {0, 0, -1}, {0, 1, 0});
    for (int i = 0; i < 8; ++i) audio.PlayAt("ventilator", {i - 4.0f, 0.0f, 0.0f}, 1);
    for (int i = 0; i < 8; ++i) audio.Play("Skateboard");
    std::vector<float> stereo(735 * 2);
    for (auto _ : state) audio.Render(stereo);
}
BENCHMARK(BM_MixOneFrameOf16Voices);

void BM_StartUp(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const auto output = static_cast<engine::AudioOutput>(state.range(0));
    for (auto _ : state) {
        engine::AudioManager audio(Shipped(output));
        benchmark::DoNotOptimize(audio.SampleRate());
    }
}
BENCHMARK(BM_StartUp)
    ->Arg(static_cast<int>(engine::AudioOutput::Null))
    ->Arg(static_cast<int>(engine::AudioOutput::Loopback))
    ->Unit(benchmark::kMillisecond);

}  // namespace
