// Motors, wheels, engines and hinges: tones tied to a turning speed, over shaped noise.

#include "tools/sfx/Biquad.h"
#include "tools/sfx/Envelope.h"
#include "tools/sfx/Noise.h"
#include "tools/sfx/Oscillator.h"
#include "tools/sfx/Resonator.h"
#include "tools/sfx/Reverb.h"
#include "tools/sfx/Rng.h"
#include "tools/sfx/Sounds.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// Renders machine sounds as sample buffers. Sustained layers come from oscillators and filtered
// noise, scaled by envelopes, and short knocks, clicks and splashes are mixed on top. Filters,
// oscillators and phase counters live outside the sample loops because they carry state from one
// sample to the next. Noise seeds and random pitches are drawn from the caller's Rng, so adding or
// moving a draw changes the values that follow it. Looping sounds render loop plus overhang
// seconds and pass both numbers to MakeLoop, while the one-shots bring their level down to silence
// or leave through a reverb.
constexpr float PI = 3.14159265f;

// A combustion engine: one exhaust pop per firing, firingHz(t) firings a second, through a
// muffler (low-pass) and a body resonance, then driven into saturation.
Signal Engine(Rng& rng, float length, const Envelope& firingHz, const Envelope& level, float mufflerHz,
              float popSeconds, float drive) {
    Signal s = Silence(length);
    Noise noise(rng.Next());
    Biquad muffler, body, intake;
    muffler.Lowpass(mufflerHz, 1.1f);
    body.Bandpass(mufflerHz * 0.25f, 2.0f);
    intake.Bandpass(2500.0f, 0.7f);
    double phase = 0.0;
    // Starting a full second after an imaginary firing makes the first pop term vanish, so the
    // engine stays quiet until phase first wraps. At 28 firings a second that is about 36 ms in.
    float sinceFiring = 1.0f, strength = 1.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float hz = firingHz.At(t);
        // Adding up the rate sample by sample keeps the firing train continuous while hz changes;
        // hz * t would jump whenever the envelope moves.
        phase += hz / RATE;
        sinceFiring += 1.0f / RATE;
        if (phase >= 1.0) {
            // Keeps the fraction past 1 so the average rate stays exact. Only one firing is taken
            // per sample, so hz has to stay below RATE.
            phase -= 1.0;
            sinceFiring = 0.0f;
            // No two firings are quite alike.
            strength = rng.Range(0.75f, 1.0f);
        }
        float pop = std::exp(-sinceFiring / popSeconds) * strength * (0.75f + 0.25f * noise.White());
        // The body resonance sits at a quarter of the muffler cutoff, so one parameter moves both:
        // 1400 Hz gives a body at 350 Hz.
        float exhaust = muffler.Process(pop) * 2.0f + body.Process(pop) * 1.5f;
        // Intake hiss grows with engine speed: its gain is 0.04 at 100 firings a second and about
        // 0.011 at 28.
        s[i] = (exhaust + intake.Process(noise.White()) * 0.04f * hz / 100.0f) * level.At(t);
    }
    // Levelling before saturation makes drive bite equally hard whatever gain the filters left. It
    // also means level shapes the sound over time but does not set its final loudness, which is up
    // to the caller.
    Normalize(s, 1.0f);
    Saturate(s, drive);
    return s;
}

void AddWheelClack(Signal& s, Rng& rng, float at, float amplitude) {
    // The base pitch is drawn afresh for each clack, so neighbouring ones differ slightly; the
    // higher modes are weaker and die sooner.
    AddModes(s, at, rng.Range(110.0f, 130.0f), {1.0f, 2.6f, 4.3f}, {0.06f, 0.04f, 0.03f}, {0.6f, 0.35f, 0.2f},
             amplitude);
    AddBurst(s, rng, at, 0.004f, 1500.0f, 0.8f, amplitude * 0.7f);
}

}  // namespace

Signal VacuumCleaner(Rng& rng) {
    const float length = 2.0f;
    Signal s = Silence(length);
    Noise air(rng.Next()), body(rng.Next());
    Oscillator motor, whine, whineOctave, turbine;
    Biquad motorTone, roar, low, hood;
    motorTone.Lowpass(2500.0f);
    // The hood muffles the fan's hiss; the motor's whine comes through.
    hood.Lowpass(5000.0f);
    roar.Bandpass(1800.0f, 0.4f);
    low.Lowpass(500.0f);
    // One speed curve drives all four tones and the airflow, so they spin up together. The motor's
    // saw climbs from 77.5 Hz to 155 Hz in 0.3 s and sinks to 93 Hz at the end.
    const Envelope speed{{0.0f, 0.5f}, {0.3f, 1.0f}, {1.5f, 1.0f}, {2.0f, 0.6f}};
    const Envelope level{{0.0f, 0.0f}, {0.15f, 1.0f}, {1.55f, 1.0f}, {2.0f, 0.0f}};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i), v = speed.At(t);
        float flutter = 1.0f + 0.05f * std::sin(2 * PI * 12.0f * t);
        float tone = motorTone.Process(motor.Saw(155.0f * v)) * 0.45f + whine.Sine(1240.0f * v) * 0.12f +
                     whineOctave.Sine(2480.0f * v) * 0.05f + turbine.Sine(4100.0f * v) * 0.03f;
        float airflow = roar.Process(air.White()) * 0.55f + low.Process(body.Pink()) * 0.3f;
        // The level is applied before the hood filter and reaches zero at 2.0 s, the end of the
        // buffer, so the sound stops without a step.
        s[i] = hood.Process((tone + airflow * v) * flutter * level.At(t));
    }
    return s;
}

Signal Treadmill(Rng& rng) {
    // Three seconds hold exactly five 0.6 s belt turns, so the slap rhythm carries on across the
    // loop point. Changing either number means keeping that ratio whole.
    const float loop = 3.0f, overhang = 0.25f;
    Signal s = Silence(loop + overhang);
    Noise belt(rng.Next()), rollers(rng.Next());
    Oscillator hum, whine;
    Biquad humTone, friction;
    humTone.Lowpass(400.0f);
    friction.Bandpass(400.0f, 0.8f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float seam = 0.8f + 0.2f * std::sin(2 * PI * t / 0.6f);
        // The steady tones complete whole cycles in the loop (100 Hz makes 300, 820 Hz 2460, 1640
        // Hz 4920), so their phase at the end of the loop matches the start.
        s[i] = humTone.Process(hum.Saw(100.0f)) * 0.25f + whine.Sine(820.0f) * 0.04f +
               std::sin(2 * PI * 1640.0f * t) * 0.015f + friction.Process(belt.White()) * 0.25f * seam +
               rollers.Brown() * 0.25f;
    }
    // The belt's seam slaps the deck every 0.6 s.
    for (float at = 0.1f; at < loop + overhang; at += 0.6f) {
        // Slaps start at 0.1 s and the last one falls at 3.1 s, inside the overhang, where it
        // repeats the first one exactly one loop later.
        AddModes(s, at, 80.0f, {1.0f, 2.1f}, {0.08f, 0.05f}, {0.5f, 0.2f});
        AddBurst(s, rng, at, 0.005f, 600.0f, 0.8f, 0.3f);
    }
    // Brings the buffer to exactly loop plus overhang, whatever length the added hits left it at.
    s.resize(static_cast<size_t>(Frames(loop + overhang)));
    return MakeLoop(s, loop, overhang);
}

Signal Microwave(Rng& rng) {
    const float humEnd = 2.9f;
    Signal s = Silence(3.7f);
    Noise fan(rng.Next());
    Oscillator buzz;
    Biquad buzzTone, fanTone;
    buzzTone.Lowpass(700.0f);
    fanTone.Bandpass(900.0f, 0.6f);
    // The start button, then the transformer's buzz, the fan and the turntable.
    AddBurst(s, rng, 0.0f, 0.002f, 3000.0f, 1.0f, 0.6f);
    AddModes(s, 0.0f, 420.0f, {1.0f, 2.4f}, {0.05f, 0.03f}, {0.5f, 0.3f});
    // Starts 30 ms in, and adds rather than assigns, because the button click is already in the
    // buffer.
    for (int i = Frames(0.03f); i < Frames(humEnd); ++i) {
        float t = TimeOf(i);
        // The smallest of the three terms wins, which gives 50 ms ramps around a flat top. At t =
        // 0.055 the rise term is 0.5, so the hum is at half level.
        float env = std::min({1.0f, (t - 0.03f) / 0.05f, (humEnd - t) / 0.05f});
        // At 0.3 Hz one swell takes 3.3 s, so the hum ends before a full turn is done.
        float turntable = 1.0f + 0.1f * std::sin(2 * PI * 0.3f * t);
        s[i] += (buzzTone.Process(buzz.Square(120.0f)) * 0.25f + fanTone.Process(fan.Pink()) * 0.45f) * env *
                turntable;
    }
    // Done: three beeps.
    Oscillator beep;
    Biquad beepTone;
    beepTone.Lowpass(5000.0f);
    // Beeps last 0.14 s and start 0.22 s apart, leaving 80 ms gaps. The last ends at 3.58 s; the
    // samples are written by index, so a later or longer beep needs a longer buffer than 3.7 s.
    for (float at : {3.0f, 3.22f, 3.44f}) {
        for (int i = Frames(at); i < Frames(at + 0.14f); ++i) {
            float t = TimeOf(i) - at;
            // Ramps of 5 ms at both ends keep the square wave from clicking on and off.
            float env = std::min({1.0f, t / 0.005f, (0.14f - t) / 0.005f});
            s[i] += beepTone.Process(beep.Square(2000.0f)) * 0.3f * env;
        }
    }
    return s;
}

Signal WashingMachine(Rng& rng) {
    // Deriving turn from loop fits exactly three drum turns into it, so the slow swells meet at
    // the join.
    const float loop = 4.0f, overhang = 0.3f, turn = loop / 3.0f;
    Signal s = Silence(loop + overhang);
    Noise water(rng.Next()), rumble(rng.Next());
    Oscillator motor;
    Biquad slosh;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float drum = std::sin(2 * PI * t / turn);
        // The cutoff follows the drum between 600 and 1100 Hz. It moves slowly enough that
        // retuning every 16 samples will do, and sample 0 is one of them, so the filter is set
        // before its first use.
        if (i % 16 == 0) slosh.Lowpass(600.0f + 500.0f * std::max(0.0f, drum), 1.0f);
        // Water swishes as the drum lifts the wash and lets it fall.
        float swish = std::pow(std::max(0.0f, std::sin(2 * PI * t / turn + 0.6f)), 2.0f);
        // Both motor tones make whole cycles in 4 s (380 and 760), and the rumble swells between
        // 0.4 and 1.0 of its gain with the drum.
        s[i] = motor.Sine(95.0f) * 0.12f + std::sin(2 * PI * 190.0f * t) * 0.05f +
               rumble.Brown() * 0.3f * (0.7f + 0.3f * drum) +
               slosh.Process(water.White()) * (0.15f + 0.6f * swish);
    }
    // The wash thumps down once a turn, with a splash.
    for (float at = 0.85f; at < loop + overhang; at += turn) {
        // Thumps land at 0.85, 2.18 and 3.52 s. The next would be at 4.85 s, past the overhang,
        // and matches the first thump of the following pass.
        AddModes(s, at, 80.0f, {1.0f, 1.7f}, {0.12f, 0.08f}, {0.6f, 0.3f});
        AddBurst(s, rng, at, 0.01f, 300.0f, 0.8f, 0.4f);
        // Six short droplets scatter over the quarter second after the thump. The latest can start
        // at about 3.77 s, still inside the loop.
        for (int k = 0; k < 6; ++k) {
            float hz = rng.Range(400.0f, 1500.0f);
            float at2 = at + rng.Range(0.0f, 0.25f);
            AddPartial(s, at2, hz, 0.03f, 0.05f);
        }
    }
    s.resize(static_cast<size_t>(Frames(loop + overhang)));
    return MakeLoop(s, loop, overhang);
}

Signal SkateboardRoll(Rng& rng) {
    const float loop = 2.0f, overhang = 0.25f;
    Signal s = Silence(loop + overhang);
    Noise rumble(rng.Next()), grit(rng.Next());
    Biquad low, band;
    low.Lowpass(250.0f);
    band.Bandpass(2500.0f, 0.8f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // The inner sine shifts the phase by up to 0.8 of a cycle twice a second, which bends the
        // pitch about 10 Hz either side of 70 Hz. Both sines finish whole cycles in the 2 s loop.
        float wheel = std::sin(2 * PI * (70.0f * t + 0.8f * std::sin(2 * PI * 2.0f * t)));
        s[i] = low.Process(rumble.Brown()) * 1.2f + band.Process(grit.White()) * 0.08f + wheel * 0.1f;
    }
    // Front and back wheels clack over each joint of the floor.
    for (float at = 0.2f; at < loop + overhang; at += 0.5f) {
        // Joints come every 0.5 s, four to a loop, and the pair at 2.2 s falls in the overhang as
        // a repeat of the one at 0.2 s. The back wheels follow 60 ms later and softer.
        AddWheelClack(s, rng, at, 0.6f);
        AddWheelClack(s, rng, at + 0.06f, 0.45f);
    }
    s.resize(static_cast<size_t>(Frames(loop + overhang)));
    return MakeLoop(s, loop, overhang);
}

Signal ShelfSlide(Rng& rng) {
    const float loop = 1.5f, overhang = 0.2f;
    Signal s = Silence(loop + overhang);
    Noise friction(rng.Next()), rumble(rng.Next());
    Biquad band, low;
    band.Bandpass(650.0f, 1.6f);
    low.Lowpass(180.0f);
    float grip = 0.5f, target = 1.0f;
    int nextSlip = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Picks a new grip every 15 to 30 ms. Since nextSlip begins at 0, the first sample already
        // draws one.
        if (static_cast<int>(i) >= nextSlip) {
            target = rng.Range(0.3f, 1.0f);
            nextSlip = static_cast<int>(i) + Frames(rng.Range(0.015f, 0.03f));
        }
        // Closes 0.4% of the remaining gap per sample, about 63% after 250 samples, so the level
        // glides between slips instead of stepping. Grip stays between 0.3 and 1.0 because the
        // targets do.
        grip += (target - grip) * 0.004f;
        s[i] = band.Process(friction.White()) * 1.2f * grip + low.Process(rumble.Brown()) * 0.6f;
    }
    for (float at = 0.3f; at < loop + overhang; at += 0.5f) {
        // Rattles at 0.3, 0.8 and 1.3 s keep their half-second spacing over the join, since the
        // next pass brings one at 1.8 s.
        AddModes(s, at, rng.Range(200.0f, 240.0f), {1.0f, 2.45f}, {0.04f, 0.03f}, {0.15f, 0.08f});
    }
    return MakeLoop(s, loop, overhang);
}

Signal BicycleFreewheel(Rng& rng) {
    const float loop = 2.0f, overhang = 0.2f;
    Signal s = Silence(loop + overhang);
    Noise tyre(rng.Next()), chain(rng.Next());
    Biquad low, band;
    low.Lowpass(350.0f);
    band.Bandpass(1200.0f, 2.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = low.Process(tyre.Pink()) * 0.5f + band.Process(chain.White()) * 0.06f;
    }
    // The freewheel's pawls ticking over the ratchet, 14 times a second.
    for (float at = 0.0f; at < loop + overhang; at += 1.0f / 14.0f) {
        // A 1.2 ms noise burst gives the tick its strike and the partial below its short metallic
        // ring. The loop holds 28 ticks, so the spacing stays even across the join.
        AddBurst(s, rng, at, 0.0012f, 3800.0f, 1.5f, 0.6f);
        AddPartial(s, at, 2900.0f, 0.012f, 0.25f);
    }
    s.resize(static_cast<size_t>(Frames(loop + overhang)));
    return MakeLoop(s, loop, overhang);
}

Signal BicycleBell(Rng& rng) {
    Signal s = Silence(1.5f);
    // Drawn once, outside the lambda, so both flicks ring the same dome.
    const float hz = rng.Range(1800.0f, 1900.0f);
    // Each flick of the lever spins the clapper, which strikes the dome a few times in a row.
    auto ring = [&](float at, float amplitude) {
        for (int strike = 0; strike < 5; ++strike) {
            // The random delay of up to 4 ms is well under the 24 ms spacing, so strikes sound
            // uneven but cannot swap order.
            float t = at + strike * 0.024f + rng.Range(0.0f, 0.004f);
            // Strikes weaken in even steps: 1.0, 0.88, 0.76, 0.64 and 0.52 of the ring's
            // amplitude.
            float a = amplitude * (1.0f - 0.12f * strike);
            // Two pairs of modes lie almost on top of each other so that they beat. At 1850 Hz the
            // lowest pair is about 4 Hz apart, a slow shimmer, and the 2.61 pair about 28 Hz.
            AddModes(s, t, hz, {1.0f, 1.0021f, 2.61f, 2.625f, 4.15f, 5.62f},
                     {0.9f, 0.9f, 0.55f, 0.55f, 0.3f, 0.2f}, {0.5f, 0.35f, 0.35f, 0.25f, 0.18f, 0.1f},
                     a * 0.4f);
            AddBurst(s, rng, t, 0.001f, 6000.0f, 1.0f, a * 0.15f);
        }
    };
    ring(0.0f, 1.0f);
    // The second flick comes while the first, with modes decaying over 0.9 s, is still sounding,
    // so the two overlap.
    ring(0.32f, 0.9f);
    return Reverb(0.3f, 0.4f, 0.12f).Apply(s, 0.3f);
}

Signal Motorbike(Rng& rng) {
    // The rate climbs to 110 firings a second, falls back to 65, then climbs higher to 135 before
    // dying down. The last points here and in level must agree with the 2.6 s passed to Engine.
    const Envelope firing{{0.0f, 28.0f}, {0.25f, 30.0f},  {0.55f, 95.0f},  {0.8f, 110.0f}, {1.0f, 70.0f},
                          {1.3f, 65.0f}, {1.65f, 125.0f}, {1.95f, 135.0f}, {2.3f, 60.0f},  {2.6f, 40.0f}};
    const Envelope level{{0.0f, 0.0f}, {0.05f, 0.7f}, {0.5f, 0.8f}, {0.8f, 1.0f},
                         {2.0f, 1.0f}, {2.4f, 0.6f},  {2.6f, 0.0f}};
    return Engine(rng, 2.6f, firing, level, 1400.0f, 0.0035f, 2.5f);
}

Signal Car(Rng& rng) {
    const float length = 3.0f, ignition = 0.7f;
    // The starter cranks the engine over: a whine chugging with each compression.
    Signal s = Silence(length);
    Oscillator starter;
    Biquad starterTone;
    starterTone.Lowpass(1500.0f);
    for (int i = 0; i < Frames(ignition + 0.05f); ++i) {
        float t = TimeOf(i);
        // Only the positive half of the 9 Hz sine counts, so the whine dips to 0.4 and recovers
        // nine times a second, staying at full level between dips.
        float chug = 1.0f - 0.6f * std::pow(std::max(0.0f, std::sin(2 * PI * 9.0f * t)), 2.0f);
        // The starter fades out from 0.70 to 0.75 s while the engine's level rises from 0.68 to
        // 0.75 s, so the two overlap and leave no gap.
        float env = std::min({1.0f, t / 0.03f, (ignition + 0.05f - t) / 0.05f});
        s[i] = starterTone.Process(starter.Saw(240.0f + 40.0f * t)) * 0.4f * chug * env;
    }
    const Envelope firing{{0.0f, 18.0f}, {ignition, 18.0f}, {0.85f, 45.0f}, {1.2f, 28.0f},
                          {1.8f, 30.0f}, {2.2f, 55.0f},     {2.7f, 60.0f},  {3.0f, 50.0f}};
    const Envelope level{
        {0.0f, 0.0f}, {ignition - 0.02f, 0.0f}, {ignition + 0.05f, 1.0f}, {2.6f, 1.0f}, {3.0f, 0.0f}};
    // The engine is rendered over the full length, silent until ignition, so its envelopes share
    // the starter's clock and it mixes in at time 0.
    Signal engine = Engine(rng, length, firing, level, 600.0f, 0.006f, 1.5f);
    MixInto(s, engine, 0.0f, 0.8f);
    return s;
}

Signal Helicopter(Rng& rng) {
    const float length = 2.6f;
    Signal s = Silence(length);
    Noise air(rng.Next()), slapNoise(rng.Next());
    Biquad broad, slapTone;
    broad.Lowpass(1200.0f);
    slapTone.Lowpass(500.0f);
    Oscillator tail, turbine;
    Biquad tailTone;
    tailTone.Lowpass(400.0f);
    // The main rotor's blades slap the air 13 times a second.
    const float slapHz = 13.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // Time since the latest slap, restarting every 77 ms. Both slap sounds are computed from
        // it, which keeps them locked together.
        float since = std::fmod(t, 1.0f / slapHz);
        float slap = std::exp(-since / 0.025f);
        // Because the sine runs on since rather than t, each whomp starts at zero phase and sounds
        // alike.
        float whomp = std::sin(2 * PI * 80.0f * since) * std::exp(-since / 0.04f);
        s[i] = slapTone.Process(slapNoise.White()) * slap * 1.2f + whomp * 0.4f +
               broad.Process(air.Pink()) * 0.15f + tailTone.Process(tail.Saw(70.0f)) * 0.1f +
               turbine.Sine(2900.0f) * 0.03f + std::sin(2 * PI * 5800.0f * t) * 0.01f;
    }
    FadeIn(s, 0.4f);
    FadeOut(s, 0.5f);
    return s;
}

Signal DoorCreak(Rng& rng) {
    const float length = 1.5f;
    Signal s = Silence(length);
    // The hinge sticks and slips: a train of clicks whose rate wanders, ringing the door's wood.
    const Envelope rate{{0.0f, 25.0f}, {0.3f, 60.0f},  {0.7f, 140.0f},
                        {1.0f, 90.0f}, {1.3f, 180.0f}, {1.5f, 120.0f}};
    const Envelope level{{0.0f, 0.0f}, {0.1f, 0.8f}, {0.6f, 1.0f}, {1.2f, 0.9f}, {1.5f, 0.0f}};
    Resonator bodies[] = {
        {420.0f, 0.06f}, {980.0f, 0.05f}, {1650.0f, 0.04f}, {2600.0f, 0.03f}, {3400.0f, 0.02f}};
    const float gains[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.25f};
    Biquad soften;
    soften.Lowpass(4500.0f);
    double phase = 0.0;
    float jitter = 1.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // The jitter holds for a whole interval and is redrawn at the click, so each gap is up to
        // about 15% off the set rate. At 25 a second the clicks are heard singly; near 180 they
        // merge into a rough tone.
        phase += rate.At(t) * jitter / RATE;
        float click = 0.0f;
        if (phase >= 1.0) {
            phase -= 1.0;
            jitter = rng.Range(0.85f, 1.15f);
            // A click is a single nonzero sample. Level is applied here, at the excitation, so
            // wood already ringing dies away naturally.
            click = level.At(t) * rng.Range(0.7f, 1.0f);
        }
        float out = 0.0f;
        // The resonators must run on silent samples too, since that is when they ring. The count
        // of 5 has to match both bodies and gains.
        for (int k = 0; k < 5; ++k) out += bodies[k].Process(click) * gains[k];
        s[i] = soften.Process(out);
    }
    return Reverb(0.4f, 0.5f, 0.15f).Apply(s, 0.3f);
}

}  // namespace sfx
