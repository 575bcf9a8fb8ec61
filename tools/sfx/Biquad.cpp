/*
 * Turns a cutoff or centre frequency, a width and a gain into the five normalised coefficients
 * that Process runs on, leaving its two memory values alone.
 */
#include "tools/sfx/Biquad.h"

#include "tools/sfx/SignalOps.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

struct Angle {
    float cosW, alpha;
};

Angle AngleOf(float hz, float q) {
    // Staying below half of RATE keeps the sine, and so alpha, above zero; the floor on q prevents
    // a division by zero.
    float w = 6.2831853f * std::clamp(hz, 10.0f, RATE * 0.49f) / RATE;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

void Biquad::Set(float nb0, float nb1, float nb2, float na0, float na1, float na2) {
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

void Biquad::Lowpass(float hz, float q) {
    Angle a = AngleOf(hz, q);
    Set((1 - a.cosW) / 2, 1 - a.cosW, (1 - a.cosW) / 2, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha);
}

void Biquad::Highpass(float hz, float q) {
    Angle a = AngleOf(hz, q);
    Set((1 + a.cosW) / 2, -(1 + a.cosW), (1 + a.cosW) / 2, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha);
}

void Biquad::Bandpass(float hz, float q) {
    Angle a = AngleOf(hz, q);
    Set(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha);
}

void Biquad::Peak(float hz, float q, float gainDb) {
    Angle a = AngleOf(hz, q);
    // Half the gain in decibels, as numerator and denominator each supply one factor: 12 dB gives
    // g near 2 and a peak near 4.
    float g = std::pow(10.0f, gainDb / 40.0f);
    Set(1 + a.alpha * g, -2 * a.cosW, 1 - a.alpha * g, 1 + a.alpha / g, -2 * a.cosW, 1 - a.alpha / g);
}

}  // namespace sfx
