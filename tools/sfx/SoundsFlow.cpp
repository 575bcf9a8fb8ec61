// Moving air, water and sand: shaped noise, bubbles and grains.

#include "tools/sfx/Biquad.h"
#include "tools/sfx/Envelope.h"
#include "tools/sfx/Noise.h"
#include "tools/sfx/Oscillator.h"
#include "tools/sfx/Reverb.h"
#include "tools/sfx/Rng.h"
#include "tools/sfx/Sounds.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr float PI = 3.14159265f;

// A bubble rising in water: a sine whose pitch climbs as it dies away.
void AddBubble(Signal& s, float at, float hz, float decay, float amplitude) {
    // at must not be negative, as the cast to size_t would wrap. Four decay times are enough: the
    // envelope is then down to e^-4, about 0.018.
    size_t start = static_cast<size_t>(Frames(at));
    size_t length = static_cast<size_t>(Frames(decay * 4.0f));
    if (s.size() < start + length) s.resize(start + length, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
        float t = TimeOf(i);
        // The pitch moves, so phase is accumulated instead of computed as hz * t; one decay time
        // in, the pitch has reached 2.8 times hz.
        phase += hz * (1.0f + 1.8f * t / decay) / RATE;
        float env = std::exp(-t / decay) * std::min(1.0f, t / 0.0005f);
        s[start + i] += amplitude * env * static_cast<float>(std::sin(6.2831853 * phase));
    }
}

// Bubbles scattered over [from, to) at an average rate per second; sizes spread over [lowHz, highHz].
void AddBubbles(Signal& s, Rng& rng, float from, float to, float perSecond, float lowHz, float highHz,
                float amplitude) {
    int count = static_cast<int>((to - from) * perSecond);
    for (int k = 0; k < count; ++k) {
        // The draw is even in octaves, not in hertz: halfway between 150 and 500 Hz lands near 274
        // Hz.
        float hz = lowHz * std::pow(highHz / lowHz, rng.Uniform());
        // Small bubbles ring high and short.
        float decay = std::clamp(12.0f / hz, 0.004f, 0.05f) * rng.Range(0.7f, 1.3f);
        // The range bounds where a bubble starts; its ring can run past to and lengthen s.
        AddBubble(s, rng.Range(from, to), hz, decay, amplitude * rng.Range(0.3f, 1.0f));
    }
}

}  // namespace

Signal JumpWhoosh(Rng& rng) {
    const float length = rng.Range(0.28f, 0.36f);
    const float from = rng.Range(320.0f, 450.0f), to = rng.Range(1700.0f, 2600.0f);
    Signal s = Silence(length);
    // Both noises take their seeds from rng in this order, so swapping them or drawing anything
    // earlier changes the clip a seed gives.
    Noise air(rng.Next()), body(rng.Next());
    Biquad band, low;
    low.Lowpass(650.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        float x = static_cast<float>(i) / s.size();
        // The square root makes the sweep rush upwards at first: going from 400 to 2500 Hz, it is
        // already at 1000 Hz a quarter of the way through. Retuning once in 16 frames, about 0.36
        // ms, spares recomputing the filter per sample.
        if (i % 16 == 0) band.Bandpass(from * std::pow(to / from, std::sqrt(x)), 1.5f);
        // Raising x to 0.6 puts the peak at about 31% of the clip instead of the middle, and the
        // squared sine starts and ends near zero, so no fades are needed.
        float env = std::pow(std::sin(PI * std::pow(x, 0.6f)), 2.0f);
        s[i] = (band.Process(air.White()) * 1.4f + low.Process(body.Pink()) * 0.5f) * env;
    }
    return Reverb(0.3f, 0.5f, 0.12f).Apply(s, 0.15f);
}

Signal Deflate(Rng& rng) {
    const float length = 0.75f;
    Signal s = Silence(length);
    Noise air(rng.Next());
    Biquad band, high;
    high.Highpass(1800.0f);
    Oscillator whistle;
    // The last point sits at length, so the clip ends at silence without a fade; change the two
    // together.
    const Envelope env{{0.0f, 0.0f}, {0.02f, 1.0f}, {0.3f, 0.75f}, {0.75f, 0.0f}};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i), x = t / length;
        // Hiss and whistle both fall as the air runs out: the band from 6000 to 2500 Hz, the tone
        // from 2200 to 1200 Hz.
        if (i % 16 == 0) band.Bandpass(6000.0f - 3500.0f * x, 1.2f);
        float hiss = band.Process(high.Process(air.White())) * 1.5f;
        float tone = whistle.Sine(2200.0f - 1000.0f * x) * 0.06f;
        s[i] = (hiss + tone) * env.At(t);
    }
    return s;
}

Signal RunningWater(Rng& rng) {
    const float length = 2.6f;
    Signal s = Silence(length);
    Noise flow(rng.Next()), splash(rng.Next());
    Biquad high, band, low, top;
    high.Highpass(300.0f);
    band.Bandpass(1600.0f, 0.6f);
    low.Lowpass(900.0f);
    top.Lowpass(6000.0f);
    float wander = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        // A one-pole smoother over fresh noise: a step of 0.0005 per sample means a time constant
        // of 2000 samples, about 45 ms, so the flow's level drifts slowly.
        wander += (rng.Bipolar() - wander) * 0.0005f;
        s[i] = band.Process(high.Process(flow.White())) * 0.2f * (1.0f + 2.0f * wander) +
               low.Process(splash.Pink()) * 0.2f;
    }
    // The stream breaking on the basin: a dense patter of bubbles.
    AddBubbles(s, rng, 0.0f, length, 220.0f, 450.0f, 3000.0f, 0.3f);
    // Bubbles that start near the end may have lengthened s; cutting it back first makes the
    // fade-out end exactly at length.
    s.resize(static_cast<size_t>(Frames(length)));
    for (float& x : s) x = top.Process(x);
    FadeIn(s, 0.06f);
    FadeOut(s, 0.45f);
    return Reverb(0.45f, 0.5f, 0.25f).Apply(s, 0.3f);
}

Signal Valve(Rng& rng) {
    Signal s = Silence(1.2f);
    Noise noise(rng.Next());
    // The wheel squeals in three pulls.
    float at = 0.0f;
    // The pulls rise in pitch by factors 1, 1.06 and 1.12 on top of a random base. With their gaps
    // they take at most 0.76 s, so they fit in the 1.2 s signal.
    for (int pull = 0; pull < 3; ++pull) {
        const float length = rng.Range(0.15f, 0.2f);
        const float hz = rng.Range(1050.0f, 1250.0f) * (1.0f + 0.06f * pull);
        Signal squeal = Silence(length);
        Oscillator reed;
        Biquad band;
        band.Bandpass(2300.0f, 3.0f);
        float drift = 0.0f, grip = 1.0f;
        for (size_t i = 0; i < squeal.size(); ++i) {
            float t = TimeOf(i);
            drift += (rng.Bipolar() * 0.08f - drift) * 0.002f;
            if (i % 550 == 0) grip = rng.Range(0.6f, 1.0f);
            float f = hz * (1.0f + drift);
            // The smallest of the three wins: a 20 ms rise, a level of 1, then a 40 ms fall to
            // zero.
            float env = std::min({1.0f, t / 0.02f, (length - t) / 0.04f});
            squeal[i] = (band.Process(reed.Saw(f)) * 1.5f + std::sin(6.2831853f * f * t) * 0.3f) * env * grip;
        }
        MixInto(s, squeal, at, 0.7f);
        at += length + rng.Range(0.05f, 0.08f);
    }
    // Water starting to drain: a hiss, then the first glugs.
    Biquad high;
    high.Highpass(3000.0f);
    const Envelope hiss{{0.3f, 0.0f}, {0.6f, 1.0f}, {1.2f, 0.0f}};
    for (size_t i = 0; i < s.size(); ++i) s[i] += high.Process(noise.White()) * hiss.At(TimeOf(i)) * 0.15f;
    AddBubbles(s, rng, 0.6f, 1.1f, 14.0f, 180.0f, 600.0f, 0.35f);
    return Reverb(0.45f, 0.5f, 0.22f).Apply(s, 0.3f);
}

Signal ToiletFlush(Rng& rng) {
    const float length = 3.4f;
    Signal s = Silence(length);
    // The lever.
    AddModes(s, 0.0f, 300.0f, {1.0f, 2.3f, 3.8f}, {0.06f, 0.04f, 0.03f}, {1.0f, 0.5f, 0.3f}, 0.5f);
    AddBurst(s, rng, 0.0f, 0.004f, 2500.0f, 0.8f, 0.8f);
    // The rush of the cistern emptying, swirling round the bowl.
    Noise rush(rng.Next()), swirl(rng.Next()), rumble(rng.Next());
    Biquad low, band;
    const Envelope env{{0.1f, 0.0f}, {0.35f, 1.0f}, {1.6f, 0.9f}, {2.6f, 0.4f}, {3.2f, 0.0f}};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        if (i % 16 == 0) {
            // The two filters sway at 0.8 and 1.3 Hz, which come back into step after 10 s, so the
            // swirl does not repeat within the clip.
            low.Lowpass(900.0f + 500.0f * std::sin(2 * PI * 0.8f * t), 0.9f);
            band.Bandpass(400.0f + 300.0f * std::sin(2 * PI * 1.3f * t), 2.0f);
        }
        float water =
            low.Process(rush.White()) * 0.8f + band.Process(swirl.Pink()) * 0.9f + rumble.Brown() * 0.4f;
        s[i] += water * env.At(t);
    }
    // The drain gulping air, more as the bowl empties, then the cistern refilling.
    AddBubbles(s, rng, 1.2f, 2.4f, 18.0f, 150.0f, 500.0f, 0.5f);
    AddBubbles(s, rng, 2.2f, 3.2f, 10.0f, 1000.0f, 2500.0f, 0.1f);
    Biquad trickle;
    trickle.Highpass(2000.0f);
    const Envelope refill{{2.6f, 0.0f}, {2.9f, 1.0f}, {3.4f, 0.0f}};
    // rush carries on from where the flush loop left its stream, so the trickle needs no generator
    // of its own.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += trickle.Process(rush.White()) * refill.At(TimeOf(i)) * 0.08f;
    s.resize(static_cast<size_t>(Frames(length)));
    return Reverb(0.5f, 0.5f, 0.25f).Apply(s, 0.4f);
}

Signal SandPour(Rng& rng) {
    const float length = 1.7f;
    Signal s = Silence(length);
    // The bag hits the floor.
    AddPartial(s, 0.0f, 70.0f, 0.22f, 0.7f);
    AddBurst(s, rng, 0.0f, 0.03f, 300.0f, 0.7f, 0.8f);
    // Grains running out: thousands of tiny ticks over a soft hiss.
    const Envelope density{{0.0f, 0.0f}, {0.05f, 1.0f}, {1.0f, 0.8f}, {1.6f, 0.0f}};
    const float grainsPerSecond = 2200.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // A chance per sample: at full density 2200 / 44100 is about 0.05, and over the whole
        // curve that makes some 2460 grains. Density is zero from 1.6 s on, so no grain runs past
        // the end and s.size() stays fixed during the loop.
        if (rng.Uniform() < density.At(t) * grainsPerSecond / RATE) {
            AddBurst(s, rng, t, rng.Range(0.0004f, 0.001f), rng.Range(2500.0f, 7000.0f), 1.2f,
                     rng.Range(0.05f, 0.25f));
        }
    }
    Noise hiss(rng.Next());
    Biquad high;
    high.Highpass(1500.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] += high.Process(hiss.Pink()) * density.At(TimeOf(i)) * 0.12f;
    s.resize(static_cast<size_t>(Frames(length)));
    FadeOut(s, 0.05f);
    return s;
}

Signal DeskFan(Rng& rng) {
    const float loop = 3.0f, overhang = 0.25f;
    Signal s = Silence(loop + overhang);
    Noise air(rng.Next()), hiss(rng.Next());
    Biquad band, high;
    band.Bandpass(700.0f, 0.4f);
    high.Highpass(3000.0f);
    Oscillator motor;
    // Three blades at 18 turns a second: the air pulses 54 times a second.
    const float bladeHz = 54.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // In 3 s the tones of 54, 100 and 200 Hz complete 162, 300 and 600 whole cycles, so they
        // line up where MakeLoop blends the ends. A new frequency or loop length should keep these
        // products whole.
        float pulse = 1.0f + 0.25f * std::sin(2 * PI * bladeHz * t);
        float hum = std::sin(2 * PI * 100.0f * t) * 0.05f + std::sin(2 * PI * 200.0f * t) * 0.02f;
        s[i] = (band.Process(air.Pink()) * 1.2f + high.Process(hiss.White()) * 0.1f) * pulse + hum +
               motor.Triangle(bladeHz) * 0.03f;
    }
    // No reverb here: its tail would lengthen the clip and break the seam.
    return MakeLoop(s, loop, overhang);
}

}  // namespace sfx
