#pragma once
// A breakpoint curve: (seconds, value) points joined by straight lines; before the first point it
// holds the first value, after the last point the last value.

#include <initializer_list>
#include <utility>
#include <vector>

namespace sfx {

class Envelope {
public:
    Envelope(std::initializer_list<std::pair<float, float>> points) : points(points) {}

    float At(float seconds) const;
    /// Seconds of the last point.
    float End() const { return points.empty() ? 0.0f : points.back().first; }

private:
    std::vector<std::pair<float, float>> points;
};

}  // namespace sfx
