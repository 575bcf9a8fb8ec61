/*
 * Scans for the first point at or after the asked time, so the points must be in rising time
 * order.
 */
#include "tools/sfx/Envelope.h"

#include <cstddef>

namespace sfx {

float Envelope::At(float seconds) const {
    if (points.empty()) return 0.0f;
    if (seconds <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [t1, v1] = points[i];
        // If two points share a time, the earlier one's value holds there.
        if (seconds <= t1) {
            const auto& [t0, v0] = points[i - 1];
            float span = t1 - t0;
            return span <= 0.0f ? v1 : v0 + (v1 - v0) * (seconds - t0) / span;
        }
    }
    return points.back().second;
}

}  // namespace sfx
