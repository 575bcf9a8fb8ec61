#pragma once
// Whether the two colours of a state pair stay apart under each kind of colour vision.
//
// A pair is told apart when, as simulated, its colours differ by at least MIN_DELTA_E (CIELAB) or
// their luminances by at least MIN_CONTRAST (the WCAG ratio asked of user-interface parts).

#include "tools/colorcheck/ColourVision.h"
#include "tools/colorcheck/UiColourPair.h"

#include <array>

namespace colorcheck {

struct VisionResult {
    Vision vision = Vision::Normal;
    glm::dvec3 first{0}, second{0};  // as simulated
    double deltaE = 0, contrast = 1;
    bool apart = true;
};

class PairCheck {
public:
    static constexpr double MIN_DELTA_E = 15.0;
    static constexpr double MIN_CONTRAST = 3.0;

    /// One result per vision, in ColourVision::ALL's order.
    static std::array<VisionResult, 4> Evaluate(const UiColourPair& pair, double minDeltaE = MIN_DELTA_E,
                                                double minContrast = MIN_CONTRAST);
};

}  // namespace colorcheck
