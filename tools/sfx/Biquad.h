#pragma once
// A second-order filter (the RBJ cookbook shapes). Set a shape, then Process sample by sample;
// shapes may be set again at any time (sweeps keep the filter's memory).

namespace sfx {

class Biquad {
public:
    void Lowpass(float hz, float q = 0.707f);
    void Highpass(float hz, float q = 0.707f);
    /// Peak gain 0 dB at hz; q sets the width.
    void Bandpass(float hz, float q);
    /// Boost or cut by gainDb around hz.
    void Peak(float hz, float q, float gainDb);

    float Process(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    void Set(float nb0, float nb1, float nb2, float na0, float na1, float na2);

    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
};

}  // namespace sfx
