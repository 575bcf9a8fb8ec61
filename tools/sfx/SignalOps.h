#pragma once
// Mono signals at the clips' sample rate and the operations every recipe shares.

#include <cmath>
#include <vector>

namespace sfx {

constexpr int RATE = 44100;
using Signal = std::vector<float>;

class Rng;

inline int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}
inline float TimeOf(size_t frame) {
    return static_cast<float>(frame) / RATE;
}
inline Signal Silence(float seconds) {
    return Signal(static_cast<size_t>(Frames(seconds)), 0.0f);
}
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
/// exp(-t / tau) reaching -60 dB at decaySeconds.
inline float Decay(float t, float decaySeconds) {
    return t < 0 ? 0.0f : std::exp(-6.9078f * t / decaySeconds);
}

/// Adds src into dst from atSeconds on, scaled by gain; dst grows when src runs past its end.
void MixInto(Signal& dst, const Signal& src, float atSeconds, float gain = 1.0f);
/// Scales so the largest magnitude is peak (a silent signal stays silent).
void Normalize(Signal& s, float peak);
void FadeIn(Signal& s, float seconds);
void FadeOut(Signal& s, float seconds);
/// Turns a signal of loopSeconds + crossfadeSeconds into a seamless loop of loopSeconds: its
/// overhang is blended into its start.
Signal MakeLoop(const Signal& s, float loopSeconds, float crossfadeSeconds);
/// Cuts trailing samples quieter than floor (keeps at least minSeconds).
void TrimTail(Signal& s, float floor, float minSeconds);

/// Adds a struck partial: a sine at hz from atSeconds, dying away over decaySeconds.
void AddPartial(Signal& s, float atSeconds, float hz, float decaySeconds, float amplitude,
                float phase = 0.0f);
/// Adds a struck object: partials at hz x ratios[i], with decays[i] and amplitudes[i].
void AddModes(Signal& s, float atSeconds, float hz, const std::vector<float>& ratios,
              const std::vector<float>& decays, const std::vector<float>& amplitudes, float gain = 1.0f);
/// Adds a short burst of filtered noise (the contact of a hit): lengthSeconds long, band-passed
/// around hz.
void AddBurst(Signal& s, Rng& rng, float atSeconds, float lengthSeconds, float hz, float q, float amplitude);
/// Soft saturation (tanh) with drive >= 1, level kept near the input's.
void Saturate(Signal& s, float drive);

}  // namespace sfx
