#pragma once
// One noise stream with white, pink and brown colours. Keep one Noise per colour in use: pink and
// brown carry filter state from sample to sample.

#include "tools/sfx/Rng.h"

namespace sfx {

class Noise {
public:
    explicit Noise(uint64_t seed) : rng(seed) {}

    float White() { return rng.Bipolar(); }

    /// -3 dB per octave (Paul Kellet's filter), about the level of White.
    float Pink() {
        float w = rng.Bipolar();
        b0 = 0.99886f * b0 + w * 0.0555179f;
        b1 = 0.99332f * b1 + w * 0.0750759f;
        b2 = 0.96900f * b2 + w * 0.1538520f;
        b3 = 0.86650f * b3 + w * 0.3104856f;
        b4 = 0.55000f * b4 + w * 0.5329522f;
        b5 = -0.7616f * b5 - w * 0.0168980f;
        float out = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f;
        b6 = w * 0.115926f;
        return out * 0.2f;
    }

    /// -6 dB per octave: a rumble.
    float Brown() {
        brown = 0.996f * brown + 0.06f * rng.Bipolar();
        return brown * 1.2f;
    }

    Rng& Random() { return rng; }

private:
    Rng rng;
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    float brown = 0;
};

}  // namespace sfx
