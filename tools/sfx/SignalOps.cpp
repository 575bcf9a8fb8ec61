/*
 * Supplies the mixing, fading, looping and struck-sound building blocks, which change a sample
 * vector in place or return a new one. The adding functions take a start in seconds, clamp it to
 * zero and lengthen the signal when needed, so recipes can layer sounds freely. AddModes builds on
 * AddPartial, while AddBurst filters noise in a scratch signal and hands it to MixInto.
 */
#include "tools/sfx/SignalOps.h"

#include "tools/sfx/Biquad.h"
#include "tools/sfx/Rng.h"

#include <algorithm>

namespace sfx {

void MixInto(Signal& dst, const Signal& src, float atSeconds, float gain) {
    size_t start = static_cast<size_t>(std::max(0, Frames(atSeconds)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Normalize(Signal& s, float peak) {
    float largest = 0.0f;
    for (float x : s) largest = std::max(largest, std::abs(x));
    if (largest <= 0.0f) return;
    float scale = peak / largest;
    for (float& x : s) x *= scale;
}

void FadeIn(Signal& s, float seconds) {
    size_t n = std::min(s.size(), static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / n;
}

void FadeOut(Signal& s, float seconds) {
    size_t n = std::min(s.size(), static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / n;
}

// With a 3 s loop and a 0.25 s crossfade, the 11025 input frames from 132300 on are blended over
// the start. Output frame 0 is then input frame 132300, the natural successor of the last output
// frame, which hides the seam. An input no longer than the loop gets no blend.
Signal MakeLoop(const Signal& s, float loopSeconds, float crossfadeSeconds) {
    size_t loop = static_cast<size_t>(Frames(loopSeconds));
    size_t fade =
        std::min(static_cast<size_t>(Frames(crossfadeSeconds)), s.size() - std::min(s.size(), loop));
    Signal out(s.begin(), s.begin() + std::min(loop, s.size()));
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        // Equal-power blend: the overhang fades out while the start fades in.
        float t = static_cast<float>(i) / fade;
        out[i] = s[i] * std::sin(t * 1.5707963f) + s[loop + i] * std::cos(t * 1.5707963f);
    }
    return out;
}

void TrimTail(Signal& s, float floor, float minSeconds) {
    size_t keep = s.size();
    while (keep > static_cast<size_t>(Frames(minSeconds)) && std::abs(s[keep - 1]) < floor) --keep;
    // The last kept sample can still be at or above floor, so a fade of up to 10 ms brings the end
    // down to zero.
    s.resize(keep);
    FadeOut(s, std::min(0.01f, TimeOf(s.size())));
}

void AddPartial(Signal& s, float atSeconds, float hz, float decaySeconds, float amplitude, float phase) {
    size_t start = static_cast<size_t>(std::max(0, Frames(atSeconds)));
    size_t length = static_cast<size_t>(Frames(decaySeconds));
    if (s.size() < start + length) s.resize(start + length, 0.0f);
    const float w = 6.2831853f * hz / RATE;
    for (size_t i = 0; i < length; ++i) {
        float t = TimeOf(i);
        // A 1 ms attack keeps the strike from clicking.
        float attack = std::min(1.0f, t / 0.001f);
        s[start + i] += amplitude * attack * Decay(t, decaySeconds) * std::sin(w * i + phase);
    }
}

void AddModes(Signal& s, float atSeconds, float hz, const std::vector<float>& ratios,
              const std::vector<float>& decays, const std::vector<float>& amplitudes, float gain) {
    // The loop runs over ratios, so decays and amplitudes must be at least as long.
    for (size_t m = 0; m < ratios.size(); ++m) {
        float f = hz * ratios[m];
        // Partials from 19845 Hz up are dropped, keeping clear of the 22050 Hz limit above which
        // they would alias.
        if (f >= RATE * 0.45f) continue;
        AddPartial(s, atSeconds, f, decays[m], amplitudes[m] * gain, 0.37f * m);
    }
}

void AddBurst(Signal& s, Rng& rng, float atSeconds, float lengthSeconds, float hz, float q, float amplitude) {
    // Twice the burst length leaves the filter room to ring on after the noise stops at body.
    Signal burst = Silence(lengthSeconds * 2.0f);
    Biquad band;
    band.Bandpass(hz, q);
    const size_t body = static_cast<size_t>(Frames(lengthSeconds));
    for (size_t i = 0; i < burst.size(); ++i) {
        float noise = i < body ? rng.Bipolar() * (1.0f - static_cast<float>(i) / body) : 0.0f;
        burst[i] = band.Process(noise);
    }
    MixInto(s, burst, atSeconds, amplitude);
}

void Saturate(Signal& s, float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1; drive must not be 0.
    const float level = 1.0f / std::tanh(drive);
    for (float& x : s) x = std::tanh(x * drive) * level;
}

}  // namespace sfx
