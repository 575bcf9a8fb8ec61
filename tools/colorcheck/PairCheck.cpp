/*
 * Simulates both colours of a pair under each vision and measures what is left of their
 * difference, as a distance and as a contrast.
 */
#include "tools/colorcheck/PairCheck.h"

namespace colorcheck {

std::array<VisionResult, 4> PairCheck::Evaluate(const UiColourPair& pair, double minDeltaE,
                                                double minContrast) {
    std::array<VisionResult, 4> results;
    for (size_t i = 0; i < ColourVision::ALL.size(); ++i) {
        VisionResult& r = results[i];
        r.vision = ColourVision::ALL[i];
        r.first = ColourVision::Simulate(pair.first, r.vision);
        r.second = ColourVision::Simulate(pair.second, r.vision);
        r.deltaE = ColourVision::DeltaE(r.first, r.second);
        r.contrast = ColourVision::ContrastRatio(r.first, r.second);
        // Either measure is enough, and a value equal to its limit passes: a Delta E of 5 with a
        // contrast of exactly 3 is apart by default.
        r.apart = r.deltaE >= minDeltaE || r.contrast >= minContrast;
    }
    return results;
}

}  // namespace colorcheck
