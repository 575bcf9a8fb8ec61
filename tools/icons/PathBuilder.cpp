/*
 * Flattens curves into points at even steps of parameter or angle, so that an outline is a plain
 * list of corners. The chained calls continue from the last point in _points, which the
 * constructor fills with the start; the static helpers return whole lists of their own.
 */
#include "tools/icons/PathBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icons {

namespace {

// Segments per full turn of a circle, and per curve: smooth at 512 pixels.
constexpr int SEGMENTS_PER_TURN = 96;
constexpr int SEGMENTS_PER_CURVE = 24;

glm::dvec2 OnCircle(glm::dvec2 centre, double radius, double angle) {
    return centre + radius * glm::dvec2(std::cos(angle), std::sin(angle));
}

}  // namespace

PathBuilder& PathBuilder::LineTo(glm::dvec2 to) {
    _points.push_back(to);
    return *this;
}

PathBuilder& PathBuilder::QuadTo(glm::dvec2 control, glm::dvec2 to) {
    const glm::dvec2 from = _points.back();
    // Starts at 1 because t = 0 is the current point, already in the list; the last step has t = 1
    // and lands on the end point.
    for (int i = 1; i <= SEGMENTS_PER_CURVE; ++i) {
        const double t = double(i) / SEGMENTS_PER_CURVE;
        _points.push_back((1 - t) * (1 - t) * from + 2 * (1 - t) * t * control + t * t * to);
    }
    return *this;
}

PathBuilder& PathBuilder::ArcTo(glm::dvec2 centre, double endAngle) {
    const glm::dvec2 d = _points.back() - centre;
    const double radius = glm::length(d);
    const double start = std::atan2(d.y, d.x);
    // The sweep runs from start, which atan2 gives between -pi and pi, to endAngle without
    // wrapping, so the sign of the difference decides the direction. A quarter turn takes 96 / 4 =
    // 24 steps.
    const int steps =
        std::max(2, int(std::ceil(std::abs(endAngle - start) / (2 * std::numbers::pi) * SEGMENTS_PER_TURN)));
    for (int i = 1; i <= steps; ++i)
        _points.push_back(OnCircle(centre, radius, start + (endAngle - start) * i / steps));
    return *this;
}

std::vector<glm::dvec2> PathBuilder::RoundedRect(glm::dvec2 min, glm::dvec2 max, double r) {
    constexpr double PI = std::numbers::pi;
    PathBuilder p({min.x + r, min.y});
    p.LineTo({max.x - r, min.y}).ArcTo({max.x - r, min.y + r}, 0);
    p.LineTo({max.x, max.y - r}).ArcTo({max.x - r, max.y - r}, PI / 2);
    p.LineTo({min.x + r, max.y}).ArcTo({min.x + r, max.y - r}, PI);
    // This arc starts at pi, so its end is given as 1.5 pi; -pi / 2 names the same point but would
    // sweep backwards the long way round.
    p.LineTo({min.x, min.y + r}).ArcTo({min.x + r, min.y + r}, 1.5 * PI);
    std::vector<glm::dvec2> points = p.Points();
    points.pop_back();  // the arc ends where the outline began
    return points;
}

std::vector<glm::dvec2> PathBuilder::ArcBand(glm::dvec2 centre, double inner, double outer, double a0,
                                             double a1) {
    const int steps = std::max(2, int(std::ceil((a1 - a0) / (2 * std::numbers::pi) * SEGMENTS_PER_TURN)));
    std::vector<glm::dvec2> points;
    for (int i = 0; i <= steps; ++i) points.push_back(OnCircle(centre, outer, a0 + (a1 - a0) * i / steps));
    // The inner edge runs back from a1 to a0, so the outline goes round the band without crossing
    // itself.
    for (int i = steps; i >= 0; --i) points.push_back(OnCircle(centre, inner, a0 + (a1 - a0) * i / steps));
    return points;
}

std::vector<glm::dvec2> PathBuilder::Transformed(const std::vector<glm::dvec2>& points, glm::dvec2 pivot,
                                                 double angle, glm::dvec2 offset) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<glm::dvec2> out;
    out.reserve(points.size());
    for (const glm::dvec2& p : points) {
        const glm::dvec2 d = p - pivot;
        // The offset is added after the turn and so is not turned with it.
        out.push_back(pivot + glm::dvec2(c * d.x - s * d.y, s * d.x + c * d.y) + offset);
    }
    return out;
}

}  // namespace icons
