/*
 * Writes three sine clips and a bank.json into a temporary folder, and measures the levels a
 * manager mixes from them. Config only hands out paths into that folder, so the TestBank must stay
 * alive while a manager may still read from it.
 */
#include "tests/engine/audio/TestBank.h"

#include "engine/audio/drivers/ClipFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine::test {
namespace {

// A tone of 0.25 s has 0.25 * 44100 = 11025 samples. ASSERT_TRUE returns from the function it
// stands in, so this one has to be void, and after a failed write the constructor still goes on to
// the next clip.
void WriteTone(const std::string& path, float seconds, float hz) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(6.2831853f * hz * i / rate);
    std::string error;
    ASSERT_TRUE(WriteWavFile(path, samples, 1, rate, error)) << error;
}

constexpr const char* BANK = R"({ "sounds": {
  "Beep":   { "clips": ["tone_short"] },
  "Long":   { "clips": ["tone_long"] },
  "Half":   { "clips": ["tone_long"], "volume": 0.5 },
  "Hum":    { "clips": ["hum"], "loop": true },
  "Hum3D":  { "clips": ["hum"], "loop": true, "spatial": true, "minDistance": 1, "maxDistance": 100 },
  "Long3D": { "clips": ["tone_long"], "spatial": true, "minDistance": 1, "maxDistance": 100 },
  "Broken": { "clips": ["missing_clip", "tone_short"] },
  "Two":    { "clips": ["tone_short", "tone_long"] }
} })";

}  // namespace

TestBank::TestBank() {
    WriteTone(dir / "tone_short.wav", 0.25f, 440.0f);
    WriteTone(dir / "tone_long.wav", 1.0f, 660.0f);
    WriteTone(dir / "hum.wav", 0.5f, 220.0f);
    std::ofstream(dir / "bank.json") << BANK;
}

TestBank::~TestBank() = default;

AudioConfig TestBank::Config(AudioOutput output, int voiceCount) const {
    AudioConfig config;
    config.bankPath = dir / "bank.json";
    config.clipDir = dir.Path();
    config.output = output;
    config.voiceCount = voiceCount;
    return config;
}

Levels RenderLevels(AudioManager& manager, float seconds) {
    // The frame count is rounded down before it is doubled, so the buffer always holds whole left
    // and right pairs: 0.1 s at 44100 Hz is 4410 frames, or 8820 values.
    std::vector<float> stereo(static_cast<size_t>(seconds * manager.SampleRate()) * 2);
    EXPECT_TRUE(manager.Render(stereo));
    double left = 0, right = 0;
    Levels levels;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left += stereo[i] * stereo[i];
        right += stereo[i + 1] * stereo[i + 1];
        levels.peak = std::max({levels.peak, std::abs(stereo[i]), std::abs(stereo[i + 1])});
    }
    // At least 1, so a request shorter than one frame gives levels of zero instead of a division
    // by zero.
    const double frames = std::max<size_t>(1, stereo.size() / 2);
    levels.rmsLeft = static_cast<float>(std::sqrt(left / frames));
    levels.rmsRight = static_cast<float>(std::sqrt(right / frames));
    return levels;
}

}  // namespace engine::test
