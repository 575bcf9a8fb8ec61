#pragma once
// A two-pole resonator: rings at one frequency, dying away in decaySeconds (to -60 dB). Fed with
// clicks or noise it gives the body of a struck or rubbed object.

#include "tools/sfx/SignalOps.h"

#include <cmath>

namespace sfx {

class Resonator {
public:
    Resonator(float hz, float decaySeconds) { Tune(hz, decaySeconds); }

    void Tune(float hz, float decaySeconds) {
        float r = std::exp(-6.9078f / (decaySeconds * RATE));
        float w = 6.2831853f * hz / RATE;
        c1 = 2.0f * r * std::cos(w);
        c2 = -r * r;
        // Scales the output so a unit click gives a peak near 1 at any frequency.
        gain = std::sin(w);
    }

    float Process(float x) {
        float y = c1 * y1 + c2 * y2 + x * gain;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    float c1 = 0, c2 = 0, gain = 1;
    float y1 = 0, y2 = 0;
};

}  // namespace sfx
