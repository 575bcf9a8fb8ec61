#pragma once
// A small bank of sine-tone clips in a fresh temporary folder, and level measurements of what a
// loopback manager mixes.

#include "engine/audio/AudioConfig.h"
#include "engine/audio/AudioManager.h"
#include "tests/support/ScratchDir.h"

#include <string>

namespace engine::test {

class TestBank {
public:
    /// Writes the clips:  tone_short 0.25 s, tone_long 1 s, hum 0.5 s (all mono sines)  and the
    /// bank:  Beep (tone_short), Long (tone_long), Half (tone_long at volume 0.5), Hum (hum,
    /// looping), Hum3D and Long3D (spatial), Broken (a missing clip, then tone_short), Two
    /// (tone_short and tone_long).
    TestBank();
    ~TestBank();
    TestBank(const TestBank&) = delete;
    TestBank& operator=(const TestBank&) = delete;

    AudioConfig Config(AudioOutput output, int voiceCount = 32) const;

private:
    support::ScratchDir dir{"hf-audio"};
};

struct Levels {
    float rmsLeft = 0, rmsRight = 0, peak = 0;
    float Rms() const { return (rmsLeft + rmsRight) * 0.5f; }
};

/// Mixes the next `seconds` of a loopback manager and measures them.
Levels RenderLevels(AudioManager& manager, float seconds);

/// Anything at or below this RMS counts as silence.
constexpr float SILENCE_RMS = 1e-4f;

}  // namespace engine::test
