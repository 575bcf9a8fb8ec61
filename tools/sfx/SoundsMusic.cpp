// Tunes, jingles and the duck's voice: pitched notes on a beat, with small drum kits.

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

// Builds tunes and jingles by placing short voices at times in seconds on one buffer. Pitches are
// MIDI note numbers, turned into hertz by Midi, so fractional notes give bends and detuning.
// AddNote, AddMallet and Drums add to what is already in the buffer, which lets notes overlap and
// be laid down in any time order. The three looped-style tunes finish in ThroughLoudspeaker, which
// normalizes, so there only the balance between parts matters, while the jingles and the duck go
// straight to a reverb.
constexpr float PI = 3.14159265f;

// Pulse is the square oscillator at a width of 0.25, which sounds thinner and more nasal than the
// even square.
enum class Wave { Square, Pulse, Triangle, Saw };

// One note of a simple synth voice: attack 5 ms, held for length, released over release.
void AddNote(Signal& s, float at, float length, float note, Wave wave, float amplitude, float cutoffHz,
             float release = 0.05f, float vibrato = 0.0f) {
    // The note is built in its own buffer, so its filter and oscillator start fresh and its tail
    // cannot disturb notes already mixed. The release comes on top of length.
    Signal n = Silence(length + release);
    Oscillator osc;
    Biquad tone;
    tone.Lowpass(cutoffHz, 0.8f);
    const float hz = Midi(note);
    for (size_t i = 0; i < n.size(); ++i) {
        float t = TimeOf(i);
        // Vibrato is a fraction of the pitch, so 0.004 means 0.4% either way. It fades in over the
        // first 150 ms, leaving the attack in tune.
        float f = hz * (1.0f + vibrato * std::sin(2 * PI * 5.5f * t) * std::min(1.0f, t / 0.15f));
        float x = 0;
        switch (wave) {
            case Wave::Square:
                x = osc.Square(f);
                break;
            case Wave::Pulse:
                x = osc.Square(f, 0.25f);
                break;
            case Wave::Triangle:
                x = osc.Triangle(f);
                break;
            case Wave::Saw:
                x = osc.Saw(f);
                break;
        }
        // The attack and release factors multiply. With length 0.5 and release 0.6, the level at
        // 0.8 s is 0.5. Release is a divisor and must be above zero.
        float env = std::min(1.0f, t / 0.005f) * (t < length ? 1.0f : 1.0f - (t - length) / release);
        n[i] = tone.Process(x) * env;
    }
    MixInto(s, n, at, amplitude);
}

// A mallet note: harmonic partials dying away (glockenspiel, marimba).
void AddMallet(Signal& s, float at, float note, float decay, float amplitude) {
    // Higher partials are weaker and fade sooner, so a note starts bright and ends nearly pure: a
    // decay of 0.5 s leaves the top one 0.1 s. The 4.01 ratio sets that partial slightly out of
    // tune.
    AddModes(s, at, Midi(note), {1.0f, 2.0f, 3.0f, 4.01f},
             {decay, decay * 0.55f, decay * 0.33f, decay * 0.2f}, {1.0f, 0.35f, 0.15f, 0.06f}, amplitude);
}

// A drum kit whose hits are added to the caller's buffer. It keeps a reference to the Rng, which
// must outlive it, and one noise source that runs on from hit to hit, so repeated snares and hats
// differ in detail.
class Drums {
public:
    explicit Drums(Rng& rng) : rng(rng), noise(rng.Next()) {}

    void Kick(Signal& s, float at, float amplitude) {
        Signal k = Silence(0.3f);
        double phase = 0;
        for (size_t i = 0; i < k.size(); ++i) {
            float t = TimeOf(i);
            // The pitch drops from 160 Hz towards 50 Hz with a 30 ms time constant. Summing phase
            // keeps the wave unbroken during the fall.
            phase += (50.0f + 110.0f * std::exp(-t / 0.03f)) / RATE;
            k[i] = std::sin(6.2831853 * phase) * Decay(t, 0.28f);
        }
        MixInto(s, k, at, amplitude);
        // A 2 ms burst of noise adds the beater's click, which the low sine lacks.
        AddBurst(s, rng, at, 0.002f, 3000.0f, 0.7f, amplitude * 0.3f);
    }

    void Snare(Signal& s, float at, float amplitude) {
        Signal n = Silence(0.2f);
        Biquad high;
        high.Highpass(1500.0f);
        // The high-passed noise is the rattle of the wires; the 190 Hz partial below adds the
        // drum's body.
        for (size_t i = 0; i < n.size(); ++i) n[i] = high.Process(noise.White()) * Decay(TimeOf(i), 0.16f);
        MixInto(s, n, at, amplitude * 0.7f);
        AddPartial(s, at, 190.0f, 0.09f, amplitude * 0.5f);
    }

    void Clap(Signal& s, float at, float amplitude) {
        // Three 8 ms bursts, 11 ms apart, blur like several hands, and a longer burst at half
        // level follows as the tail.
        for (float offset : {0.0f, 0.011f, 0.022f})
            AddBurst(s, rng, at + offset, 0.008f, 1300.0f, 1.0f, amplitude);
        AddBurst(s, rng, at + 0.03f, 0.09f, 1300.0f, 1.2f, amplitude * 0.5f);
    }

    void Hat(Signal& s, float at, bool open, float amplitude) {
        // Open and closed hats differ only in decay, which also sets the buffer length.
        float decay = open ? 0.18f : 0.035f;
        Signal n = Silence(decay);
        Biquad high;
        high.Highpass(7000.0f);
        for (size_t i = 0; i < n.size(); ++i) n[i] = high.Process(noise.White()) * Decay(TimeOf(i), decay);
        MixInto(s, n, at, amplitude);
    }

private:
    Rng& rng;
    Noise noise;
};

// A small loudspeaker: no deep bass, no air, a little grit.
Signal ThroughLoudspeaker(Signal s) {
    Biquad high, low, honk;
    high.Highpass(180.0f);
    low.Lowpass(7000.0f);
    honk.Peak(1800.0f, 1.0f, 4.0f);
    // The filters run in a fixed order on every sample: bass cut, treble cut, then the boost
    // around 1800 Hz.
    for (float& x : s) x = honk.Process(low.Process(high.Process(x)));
    // Normalizing first gives the saturation the same peak to work on for every tune. The reverb
    // comes last so that the room itself is not distorted.
    Normalize(s, 1.0f);
    Saturate(s, 1.4f);
    return Reverb(0.35f, 0.5f, 0.12f).Apply(s, 0.3f);
}

}  // namespace

Signal CoinChime(Rng& rng) {
    Signal s = Silence(0.7f);
    const float first = 83.0f, second = 88.0f;  // B5 then E6
    AddNote(s, 0.0f, 0.07f, first, Wave::Square, 0.25f, 6000.0f, 0.01f);
    AddMallet(s, 0.0f, first, 0.12f, 0.5f);
    // The second note enters at 75 ms, just before the first has finished its release at 80 ms, so
    // there is no gap. A short hold and a long 0.3 s release let it ring away.
    AddNote(s, 0.075f, 0.05f, second, Wave::Square, 0.2f, 6000.0f, 0.3f);
    AddMallet(s, 0.075f, second, 0.55f, 0.7f);
    // A metallic shimmer above the second note.
    AddPartial(s, 0.075f, Midi(second) * 4.16f, 0.15f, 0.08f);
    // Ratios of 2.76 and 4.16 are not harmonics of the note, which is what makes the shimmer
    // metallic. The small random factor varies this partial by half a percent.
    AddPartial(s, 0.075f, Midi(second) * 2.76f * rng.Range(0.995f, 1.005f), 0.25f, 0.1f);
    return Reverb(0.3f, 0.4f, 0.18f).Apply(s, 0.25f);
}

Signal WinJingle(Rng& rng) {
    Signal s = Silence(1.9f);
    // Up the major chord, then the chord itself, ringing.
    const float run[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};
    // The run starts a note every 0.1 s, the last at 0.4 s, leaving a short breath before the
    // chord at 0.55 s.
    for (int k = 0; k < 5; ++k) {
        float at = 0.1f * k;
        AddMallet(s, at, run[k], 0.5f, 0.6f);
        AddNote(s, at, 0.09f, run[k], Wave::Square, 0.15f, 4000.0f, 0.03f);
    }
    for (float note : {84.0f, 88.0f, 91.0f, 96.0f}) {
        AddMallet(s, 0.55f, note, 1.2f, 0.45f);
        // Four of these sound together, hence the low amplitude for each.
        AddNote(s, 0.55f, 0.5f, note, Wave::Pulse, 0.06f, 3500.0f, 0.6f, 0.004f);
    }
    // A bass note three octaves under the chord's lowest gives it weight.
    AddNote(s, 0.55f, 0.6f, 48.0f, Wave::Triangle, 0.35f, 2000.0f, 0.5f);
    // Sparkles.
    for (int k = 0; k < 14; ++k) {
        AddPartial(s, 0.55f + rng.Range(0.0f, 0.8f), rng.Range(2500.0f, 6000.0f), rng.Range(0.1f, 0.3f),
                   rng.Range(0.03f, 0.08f));
    }
    return Reverb(0.55f, 0.35f, 0.3f).Apply(s, 0.6f);
}

// The random source is unused, so this jingle comes out the same every time.
Signal LoseJingle(Rng&) {
    Signal s = Silence(2.3f);
    // Four notes stepping down, the last one sagging with a sad vibrato.
    struct Step {
        float at, length, note;
    };
    const Step steps[] = {
        {0.0f, 0.36f, 67.0f}, {0.4f, 0.36f, 66.0f}, {0.8f, 0.36f, 65.0f}, {1.2f, 1.0f, 64.0f}};
    for (const Step& step : steps) {
        // Only the step at 1.2 s starts after 1.0 s, so moving the steps in time can change which
        // note sags.
        const bool last = step.at > 1.0f;
        Signal n = Silence(step.length + 0.08f);
        Oscillator saw, square;
        Biquad wah;
        for (size_t i = 0; i < n.size(); ++i) {
            float t = TimeOf(i);
            // In semitones: the pitch holds for 0.45 s, then falls in a straight line, reaching
            // 1.2 below at 1.0 s and slightly more during the fade.
            float bend = last ? -1.2f * std::max(0.0f, (t - 0.45f) / 0.55f) : 0.0f;
            float vibrato =
                last ? 0.35f * std::sin(2 * PI * 5.5f * t) * std::min(1.0f, std::max(0.0f, t - 0.15f) / 0.2f)
                     : 0.0f;
            float hz = Midi(step.note + bend + vibrato);
            // Half a sine over the note opens and closes the wah. The clamp at zero matters
            // because sin(PI) in float can land just below zero, and pow of a negative number to
            // 1.2 is not a number.
            float open = std::pow(std::max(0.0f, std::sin(PI * std::min(1.0f, t / step.length))), 1.2f);
            // The cutoff sweeps from 300 to 2100 Hz and back, retuned every 16 samples, starting
            // with the first.
            if (i % 16 == 0) wah.Lowpass(300.0f + 1800.0f * open, 2.0f);
            float env = std::min({1.0f, t / 0.03f, std::max(0.0f, (step.length + 0.08f - t) / 0.08f)});
            n[i] = wah.Process(saw.Saw(hz) + 0.5f * square.Square(hz, 0.3f)) * env;
        }
        MixInto(s, n, step.at, 0.6f);
    }
    return Reverb(0.5f, 0.4f, 0.25f).Apply(s, 0.5f);
}

Signal DuckSqueak(Rng& rng) {
    const float length = rng.Range(0.28f, 0.42f);
    const float hz = rng.Range(950.0f, 1250.0f);
    Signal s = Silence(length);
    // Air forced through the duck's little reed: a buzzy tone that jumps up and sags back.
    const Envelope pitch{
        {0.0f, hz * 0.85f}, {0.06f, hz * 1.12f}, {length * 0.6f, hz * 1.05f}, {length, hz * 0.8f}};
    const Envelope level{{0.0f, 0.0f}, {0.02f, 1.0f}, {length - 0.06f, 0.85f}, {length, 0.0f}};
    Oscillator reed, body;
    Noise breath(rng.Next());
    Biquad formant, upper, air;
    formant.Bandpass(2200.0f, 1.3f);
    upper.Bandpass(3400.0f, 2.0f);
    air.Bandpass(2800.0f, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // A 2.5% wobble 32 times a second is too quick to hear as vibrato and roughens the tone
        // instead.
        float f = pitch.At(t) * (1.0f + 0.025f * std::sin(2 * PI * 32.0f * t));
        // Taken once per sample and fed to both formants; a second call would advance the
        // oscillator twice and raise its pitch.
        float buzz = reed.Square(f, 0.25f);
        s[i] = (formant.Process(buzz) * 1.2f + upper.Process(buzz) * 0.6f + body.Sine(f) * 0.4f +
                air.Process(breath.White()) * 0.12f) *
               level.At(t);
    }
    return Reverb(0.25f, 0.5f, 0.1f).Apply(s, 0.12f);
}

Signal ChiptuneTune(Rng& rng) {
    // Half a beat at 140 beats a minute, about 0.214 s, so the 16 steps last 3.43 s.
    const float eighth = 60.0f / 140.0f / 2.0f;
    Signal s = Silence(16 * eighth);
    // Zeros are rests, skipped below. The three at the end leave room for the note at step 12,
    // which is held for 3.5 eighths.
    const float melody[] = {76, 79, 84, 79, 77, 81, 86, 81, 79, 83, 86, 83, 84, 0, 0, 0};
    for (int k = 0; k < 16; ++k) {
        if (melody[k] <= 0) continue;
        float length = k == 12 ? 3.5f * eighth : 0.8f * eighth;
        AddNote(s, k * eighth, length, melody[k], Wave::Pulse, 0.35f, 5000.0f, 0.03f,
                k == 12 ? 0.006f : 0.0f);
    }
    const float bass[] = {48, 48, 53, 53, 55, 55, 48, 48};
    for (int k = 0; k < 8; ++k)
        AddNote(s, 2 * k * eighth, 1.7f * eighth, bass[k], Wave::Triangle, 0.5f, 3000.0f);
    Drums drums(rng);
    for (int k = 0; k < 16; ++k) {
        drums.Hat(s, k * eighth, false, 0.12f);
        // The kick takes steps 0, 4, 8 and 12, and the snare the steps halfway between.
        if (k % 4 == 0) drums.Kick(s, k * eighth, 0.6f);
        if (k % 4 == 2) drums.Snare(s, k * eighth, 0.35f);
    }
    return ThroughLoudspeaker(s);
}

Signal FunkTune(Rng& rng) {
    // A quarter of a beat at 100 beats a minute is 0.15 s, so the 16 steps make one bar of 2.4 s.
    const float sixteenth = 60.0f / 100.0f / 4.0f;
    Signal s = Silence(16 * sixteenth);
    Drums drums(rng);
    for (int k = 0; k < 16; ++k) {
        float at = k * sixteenth;
        // Hats are louder on even steps for a swaying pulse, and step 14 is the open one.
        drums.Hat(s, at, k == 14, k % 2 == 0 ? 0.18f : 0.08f);
        if (k == 0 || k == 6 || k == 10) drums.Kick(s, at, 0.7f);
        if (k == 4 || k == 12) drums.Snare(s, at, 0.5f);
        if (k == 7 || k == 15) drums.Snare(s, at, 0.12f);  // ghost notes
    }
    // Slap bass: short, bright notes whose filter snaps shut.
    struct Hit {
        int step;
        float note;
        // Measured in sixteenths, like step: 1.5 lasts 0.225 s.
        float length;
    };
    const Hit bass[] = {{0, 40, 1.5f}, {3, 52, 0.6f},  {6, 43, 1.0f},
                        {8, 45, 1.5f}, {10, 40, 1.0f}, {14, 50, 1.0f}};
    for (const Hit& hit : bass) {
        AddNote(s, hit.step * sixteenth, hit.length * sixteenth, hit.note, Wave::Saw, 0.5f, 1200.0f, 0.03f);
        // A 50 ms partial two octaves above the note gives the pluck its snap.
        AddPartial(s, hit.step * sixteenth, Midi(hit.note) * 4.0f, 0.05f, 0.1f);
    }
    // Clavinet stabs of E9 on the off-beats.
    for (int step : {2, 7, 11}) {
        for (float note : {64.0f, 68.0f, 71.0f, 74.0f, 78.0f}) {
            AddNote(s, step * sixteenth, 0.5f * sixteenth, note, Wave::Pulse, 0.07f, 3500.0f, 0.02f);
        }
    }
    return ThroughLoudspeaker(s);
}

Signal DiscoTune(Rng& rng) {
    // 120 beats a minute; the eight beats make two bars of 2 s.
    const float beat = 0.5f;
    Signal s = Silence(8 * beat);
    Drums drums(rng);
    for (int b = 0; b < 8; ++b) {
        drums.Kick(s, b * beat, 0.7f);
        // Open hats fall halfway between the kicks, giving the off-beat lift.
        drums.Hat(s, b * beat + beat / 2, true, 0.15f);
        if (b % 2 == 1) drums.Clap(s, b * beat, 0.5f);
    }
    // Octave bass: root low and high on every eighth.
    for (int k = 0; k < 16; ++k) {
        float root = k < 8 ? 45.0f : 50.0f;  // A2, then D3
        // Notes hold 0.1 s of their 0.25 s slot, which keeps the octave jumps bouncy. The root
        // changes at step 8, 2 s in, together with the string chord.
        AddNote(s, k * beat / 2, 0.4f * beat / 2, root + (k % 2 == 1 ? 12.0f : 0.0f), Wave::Saw, 0.4f, 900.0f,
                0.02f);
    }
    // String stabs: Am7, then Dm7.
    const float chords[2][4] = {{69, 72, 76, 79}, {62, 65, 69, 72}};
    for (int bar = 0; bar < 2; ++bar) {
        for (int hit = 0; hit < 2; ++hit) {
            // Each bar has stabs on its first beat and one and a half beats later: 0 and 0.75 s,
            // then 2.0 and 2.75 s.
            float at = bar * 4 * beat + hit * 1.5f * beat;
            for (float note : chords[bar]) {
                AddNote(s, at, 0.7f * beat, note, Wave::Saw, 0.06f, 2500.0f, 0.15f, 0.003f);
                // A second saw 0.08 of a semitone sharp, without vibrato, drifts against the first
                // so that the pair sounds like a section rather than one player.
                AddNote(s, at, 0.7f * beat, note + 0.08f, Wave::Saw, 0.05f, 2500.0f, 0.15f);
            }
        }
    }
    return ThroughLoudspeaker(s);
}

}  // namespace sfx
