// Struck, dropped and broken things: modal partials excited by short bursts of noise.

#include "tools/sfx/Biquad.h"
#include "tools/sfx/Noise.h"
#include "tools/sfx/Reverb.h"
#include "tools/sfx/Rng.h"
#include "tools/sfx/Sounds.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// A wooden body: low, quickly damped partials over a short contact click.
void AddWoodHit(Signal& s, Rng& rng, float at, float hz, float amplitude) {
    // The ratios are not whole multiples, which sounds like wood rather than a note. The higher
    // the partial, the sooner it dies, down to 25 ms for the top one.
    AddModes(s, at, hz, {1.0f, 2.45f, 4.1f, 6.3f}, {0.1f, 0.07f, 0.04f, 0.025f}, {1.0f, 0.55f, 0.35f, 0.2f},
             amplitude);
    AddBurst(s, rng, at, 0.004f, 2200.0f, 0.7f, amplitude * 0.9f);
}

// Friction of wood on wood: band-passed noise chopped by stick and slip.
void AddWoodSlide(Signal& s, Noise& noise, float at, float length, float hz, float amplitude) {
    Signal slide = Silence(length);
    Biquad band;
    band.Bandpass(hz, 1.3f);
    Biquad low;
    low.Lowpass(220.0f);
    // Must stay a reference: a copy would hand the grip the very numbers the noise goes on to use.
    Rng& rng = noise.Random();
    float grip = 0.0f, gripTarget = 1.0f;
    int nextSlip = 0;
    for (size_t i = 0; i < slide.size(); ++i) {
        // A new grip target comes after 12 to 30 ms, and grip closes 1% of the gap per sample.
        // That is a time constant of 100 samples, about 2.3 ms, so it settles before the next slip
        // without a click.
        if (static_cast<int>(i) >= nextSlip) {
            gripTarget = rng.Range(0.2f, 1.0f);
            nextSlip = static_cast<int>(i) + Frames(rng.Range(0.012f, 0.03f));
        }
        grip += (gripTarget - grip) * 0.01f;
        float x = static_cast<float>(i) / slide.size();
        // Half a sine, near zero at both ends, so the slide can be mixed in anywhere without a
        // step.
        float env = std::sin(3.14159f * x);
        slide[i] = (band.Process(noise.White()) * 1.6f + low.Process(noise.Brown()) * 0.5f) * grip * env;
    }
    MixInto(s, slide, at, amplitude);
}

}  // namespace

Signal GlassBreak(Rng& rng) {
    Signal s = Silence(1.3f);
    // The impact: a bright crack over a dull knock.
    AddBurst(s, rng, 0.0f, 0.006f, 4500.0f, 0.6f, 1.4f);
    AddBurst(s, rng, 0.001f, 0.03f, 2400.0f, 0.5f, 0.7f);
    AddPartial(s, 0.0f, rng.Range(160.0f, 220.0f), 0.09f, 0.35f);
    // The crunch of the bottle giving way.
    Noise noise(rng.Next());
    Biquad high;
    high.Highpass(2600.0f, 0.7f);
    float crackle = 1.0f;
    for (int i = 0; i < Frames(0.4f); ++i) {
        // About every 2 ms the level is redrawn: some 35% of the pieces play at full level and the
        // rest at a quarter, which turns a steady hiss into crackle.
        if (i % 90 == 0) crackle = rng.Uniform() < 0.35f ? 1.0f : 0.25f;
        s[i] += high.Process(noise.White()) * Decay(TimeOf(i), 0.35f) * 0.4f * crackle;
    }
    // Shards ringing and landing, thick at first, then sparse.
    for (int k = 0; k < 75; ++k) {
        // The power of 2.2 crowds the shards towards the start: a draw of 0.5 lands at about 0.21
        // s, so roughly half of them fall before that.
        float t = 0.95f * std::pow(rng.Uniform(), 2.2f);
        float hz = rng.Range(2300.0f, 8500.0f);
        float amp = rng.Range(0.08f, 0.3f) * (1.0f - t / 1.2f);
        float decay = rng.Range(0.03f, 0.18f);
        // AddModes drops partials from 19845 Hz up, so the brightest shards ring with fewer than
        // three: 8000 Hz times 2.5 is already out.
        AddModes(s, t, hz, {1.0f, rng.Range(1.45f, 1.7f), rng.Range(2.5f, 2.9f)},
                 {decay, decay * 0.6f, decay * 0.4f}, {1.0f, 0.5f, 0.3f}, amp);
        AddBurst(s, rng, t, 0.0015f, hz * 0.8f, 1.0f, amp * 0.6f);
    }
    return Reverb(0.35f, 0.4f, 0.25f).Apply(s, 0.3f);
}

Signal TyreBounce(Rng& rng) {
    Signal s = Silence(0.7f);
    const float low = rng.Range(52.0f, 62.0f), swing = rng.Range(95.0f, 130.0f);
    // Both bounces use the same low and swing, so they sound like one tyre. The pitch starts at
    // their sum, between 147 and 192 Hz, and sinks towards low.
    auto bounce = [&](float at, float amplitude) {
        Signal b = Silence(0.4f);
        double phase = 0, cavity = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = TimeOf(i);
            // The rubber squashes and springs back: the pitch drops as the bounce settles.
            float hz = low + swing * std::exp(-t / 0.035f);
            // Two phase sums are kept because the pitch glides; cavity runs 2.7 times as fast and
            // fades sooner.
            phase += hz / RATE;
            cavity += 2.7 * hz / RATE;
            float env = Decay(t, 0.3f) * std::min(1.0f, t / 0.002f);
            b[i] =
                env * (std::sin(6.2831853 * phase) + 0.25f * Decay(t, 0.12f) * std::sin(6.2831853 * cavity));
        }
        MixInto(s, b, at, amplitude);
        AddBurst(s, rng, at, 0.012f, 900.0f, 0.8f, amplitude * 0.8f);
    };
    bounce(0.0f, 1.0f);
    // This bounce can end at 0.72 s, past the 0.7 s allocated; MixInto then lengthens s.
    bounce(rng.Range(0.26f, 0.32f), 0.3f);
    // Rubber swallows the highs of the slap.
    Biquad dull;
    dull.Lowpass(2500.0f);
    for (float& x : s) x = dull.Process(x);
    return s;
}

Signal PlasticDrop(Rng& rng) {
    Signal s = Silence(0.8f);
    float t = 0.0f, gap = rng.Range(0.17f, 0.22f), amp = 1.0f;
    for (int bounce = 0; bounce < 7; ++bounce) {
        float hz = rng.Range(850.0f, 1250.0f);
        AddModes(s, t, hz, {0.55f, 1.0f, 1.73f, 2.9f, 4.1f}, {0.06f, 0.05f, 0.035f, 0.025f, 0.02f},
                 {0.6f, 1.0f, 0.7f, 0.45f, 0.3f}, amp * 0.5f);
        AddBurst(s, rng, t, 0.002f, 3500.0f, 0.8f, amp * 0.8f);
        // Gaps shrink by 0.66 and levels by 0.6 per bounce. With a first gap of 0.2 s the hits
        // fall at 0, 0.2, 0.33 and 0.42 s, and the seventh at about 0.54 s with a level of 0.047.
        t += gap;
        gap *= 0.66f;
        amp *= 0.6f;
    }
    return Reverb(0.25f, 0.5f, 0.12f).Apply(s, 0.15f);
}

Signal CardboardBox(Rng& rng) {
    Signal s = Silence(0.5f);
    AddModes(s, 0.0f, rng.Range(85.0f, 105.0f), {1.0f, 1.6f, 2.35f, 3.2f}, {0.14f, 0.1f, 0.07f, 0.05f},
             {1.0f, 0.6f, 0.4f, 0.25f});
    AddBurst(s, rng, 0.0f, 0.02f, 1100.0f, 0.6f, 1.0f);
    AddBurst(s, rng, 0.003f, 0.06f, 3000.0f, 0.8f, 0.25f);
    // A flap slapping down a moment later.
    AddBurst(s, rng, rng.Range(0.06f, 0.09f), 0.015f, 1500.0f, 1.0f, 0.3f);
    return Reverb(0.3f, 0.5f, 0.12f).Apply(s, 0.15f);
}

Signal Anvil(Rng& rng) {
    Signal s = Silence(2.2f);
    AddBurst(s, rng, 0.0f, 0.003f, 5000.0f, 0.5f, 1.2f);
    AddPartial(s, 0.0f, 220.0f, 0.05f, 0.5f);
    // At 1040 Hz the first pair below lies 3.6 Hz apart and the second 11.4 Hz; those differences
    // are the beat rates.
    const float hz = rng.Range(1000.0f, 1080.0f);
    // Paired partials a few hertz apart beat against each other, as a real block rings.
    AddModes(s, 0.0f, hz, {1.0f, 1.0035f, 2.42f, 2.431f, 3.96f, 5.5f, 7.3f},
             {1.9f, 1.9f, 1.2f, 1.2f, 0.75f, 0.45f, 0.3f}, {1.0f, 0.6f, 0.7f, 0.4f, 0.5f, 0.3f, 0.2f}, 0.5f);
    return Reverb(0.5f, 0.3f, 0.22f).Apply(s, 0.5f);
}

Signal WoodKnock(Rng& rng) {
    Signal s = Silence(0.35f);
    // The wood partials last at most 0.1 s, so the 0.35 s signal holds the whole hit before the
    // room is added.
    AddWoodHit(s, rng, 0.0f, rng.Range(180.0f, 260.0f), 1.0f);
    return Reverb(0.3f, 0.5f, 0.1f).Apply(s, 0.15f);
}

Signal MetalClang(Rng& rng) {
    Signal s = Silence(1.2f);
    AddBurst(s, rng, 0.0f, 0.003f, 4000.0f, 0.6f, 1.0f);
    // The lowest partial rings for 0.9 s and the highest for 0.2 s, so the clang starts bright and
    // darkens.
    AddModes(s, 0.0f, rng.Range(560.0f, 700.0f), {1.0f, 1.52f, 2.76f, 5.4f, 8.9f},
             {0.9f, 0.7f, 0.55f, 0.35f, 0.2f}, {1.0f, 0.5f, 0.6f, 0.35f, 0.2f}, 0.6f);
    return Reverb(0.4f, 0.4f, 0.15f).Apply(s, 0.3f);
}

Signal GlassClink(Rng& rng) {
    Signal s = Silence(0.7f);
    const float hz = rng.Range(2400.0f, 2900.0f);
    for (float at : {0.0f, rng.Range(0.07f, 0.1f)}) {
        // The exact comparison works because the first time is the literal 0; the second touch, 70
        // to 100 ms later, plays at 0.45.
        float amp = at == 0.0f ? 1.0f : 0.45f;
        AddModes(s, at, hz * rng.Range(0.98f, 1.02f), {1.0f, 2.32f, 4.25f}, {0.5f, 0.3f, 0.18f},
                 {1.0f, 0.4f, 0.2f}, amp * 0.6f);
        AddBurst(s, rng, at, 0.001f, 6000.0f, 1.0f, amp * 0.5f);
    }
    return Reverb(0.3f, 0.4f, 0.12f).Apply(s, 0.2f);
}

Signal SoftThump(Rng& rng) {
    Signal s = Silence(0.3f);
    Noise noise(rng.Next());
    Biquad low;
    low.Lowpass(rng.Range(350.0f, 500.0f), 0.8f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // This loop assigns, so it has to run before AddPartial adds the low thud. The 4 ms rise
        // keeps the onset soft.
        s[i] = low.Process(noise.White()) * Decay(t, 0.09f) * std::min(1.0f, t / 0.004f) * 2.0f;
    }
    AddPartial(s, 0.0f, rng.Range(65.0f, 80.0f), 0.14f, 0.6f);
    return s;
}

Signal LightSwitch(Rng& rng) {
    Signal s = Silence(0.22f);
    // The rocker snaps over: a hard click and its spring's lighter echo.
    for (auto [at, amp] : {std::pair{0.0f, 1.0f}, std::pair{rng.Range(0.014f, 0.022f), 0.45f}}) {
        AddBurst(s, rng, at, 0.0015f, 5000.0f, 0.8f, amp * 1.2f);
        // The click and its echo draw separate pitches, and amp scales the echo's partials to 0.45
        // of the click's.
        AddModes(s, at, rng.Range(2100.0f, 2500.0f), {1.0f, 1.9f, 3.1f}, {0.025f, 0.018f, 0.012f},
                 {0.6f, 0.3f, 0.2f}, amp);
        AddPartial(s, at, 650.0f, 0.02f, 0.4f * amp);
    }
    // The lamp's filament answering with a faint tick.
    AddPartial(s, 0.035f, 5200.0f, 0.12f, 0.06f);
    return Reverb(0.25f, 0.5f, 0.1f).Apply(s, 0.1f);
}

Signal WoodenDoor(Rng& rng) {
    Signal s = Silence(0.7f);
    Noise noise(rng.Next());
    // One draw decides the order of slide and knock, so a seed can change the shape of the sound
    // and not just its pitch.
    const bool slideFirst = rng.Uniform() < 0.5f;
    const float slideLength = rng.Range(0.2f, 0.3f);
    if (slideFirst) {
        AddWoodSlide(s, noise, 0.0f, slideLength, rng.Range(700.0f, 1000.0f), 0.5f);
        // The knock lands 20 ms before the slide ends, while that is still fading, so no gap opens
        // between them.
        AddWoodHit(s, rng, slideLength - 0.02f, rng.Range(130.0f, 170.0f), 1.0f);
    } else {
        AddWoodHit(s, rng, 0.0f, rng.Range(130.0f, 170.0f), 1.0f);
        AddWoodSlide(s, noise, 0.03f, slideLength, rng.Range(700.0f, 1000.0f), 0.5f);
    }
    return Reverb(0.35f, 0.5f, 0.15f).Apply(s, 0.2f);
}

Signal ToasterPop(Rng& rng) {
    Signal s = Silence(0.8f);
    // The latch lets go with a metallic clack.
    AddBurst(s, rng, 0.0f, 0.002f, 3000.0f, 1.0f, 1.0f);
    AddModes(s, 0.0f, rng.Range(780.0f, 860.0f), {1.0f, 2.1f, 3.4f, 4.7f}, {0.15f, 0.1f, 0.08f, 0.05f},
             {1.0f, 0.7f, 0.5f, 0.3f}, 0.6f);
    // The spring's twang: a low wobbling tone that settles.
    Signal spring = Silence(0.6f);
    double phase = 0, upper = 0;
    for (size_t i = 0; i < spring.size(); ++i) {
        float t = TimeOf(i);
        // The pitch falls from 140 Hz to about 95 Hz within 0.2 s; upper follows at 2.9 times
        // that, which needs its own phase sum.
        float hz = 95.0f + 45.0f * Decay(t, 0.2f);
        phase += hz / RATE;
        upper += 2.9 * hz / RATE;
        float wobble = 1.0f + 0.5f * std::sin(6.2831853f * 14.0f * t);
        spring[i] = (std::sin(6.2831853 * phase) + 0.35f * std::sin(6.2831853 * upper)) * Decay(t, 0.45f) *
                    wobble * std::min(1.0f, t / 0.003f);
    }
    MixInto(s, spring, 0.005f, 0.5f);
    // The toast rattling up the slots.
    for (float at : {0.04f, 0.065f, 0.09f})
        AddBurst(s, rng, at + rng.Range(0.0f, 0.01f), 0.003f, 4200.0f, 1.5f, 0.3f);
    Noise noise(rng.Next());
    Biquad band;
    band.Bandpass(1500.0f, 0.9f);
    // The scrape runs from 20 to 220 ms under half a sine: x goes from 0 to 1 over that span, so
    // the noise enters and leaves silently.
    for (int i = Frames(0.02f); i < Frames(0.22f); ++i) {
        float x = (TimeOf(i) - 0.02f) / 0.2f;
        s[i] += band.Process(noise.White()) * std::sin(3.14159f * x) * 0.12f;
    }
    return Reverb(0.3f, 0.5f, 0.15f).Apply(s, 0.2f);
}

}  // namespace sfx
