#pragma once
// A phase-accumulating oscillator; each call advances one sample at the given frequency (Hz), so
// frequency may change every sample. Saw and square are band-limited (polyBLEP).

#include "tools/sfx/SignalOps.h"

#include <cmath>

namespace sfx {

class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}

    float Sine(float hz) {
        float out = static_cast<float>(std::sin(TWO_PI * phase));
        Advance(hz);
        return out;
    }
    float Saw(float hz) {
        double dt = hz / RATE;
        float out = static_cast<float>(2.0 * phase - 1.0 - Blep(phase, dt));
        Advance(hz);
        return out;
    }
    /// duty in (0, 1): the part of each cycle spent high.
    float Square(float hz, float duty = 0.5f) {
        double dt = hz / RATE;
        float out = phase < duty ? 1.0f : -1.0f;
        out += static_cast<float>(Blep(phase, dt));
        double shifted = phase - duty;
        if (shifted < 0.0) shifted += 1.0;
        out -= static_cast<float>(Blep(shifted, dt));
        Advance(hz);
        return out;
    }
    float Triangle(float hz) {
        float out = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        Advance(hz);
        return out;
    }
    /// The phase in [0, 1), for effects timed to the cycle.
    double Phase() const { return phase; }

private:
    static constexpr double TWO_PI = 6.283185307179586;

    void Advance(float hz) {
        phase += hz / static_cast<double>(RATE);
        phase -= std::floor(phase);
    }
    static double Blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase;
};

}  // namespace sfx
