#pragma once
// Builds polygon outlines from straight and curved pieces, flattened into points fine enough
// for a 512-pixel icon (the curves become many short segments).

#include <glm/glm.hpp>

#include <vector>

namespace icons {

class PathBuilder {
public:
    explicit PathBuilder(glm::dvec2 start) : _points{start} {}

    PathBuilder& LineTo(glm::dvec2 to);
    /// A quadratic Bezier curve from the current point through the pull of control to `to`.
    PathBuilder& QuadTo(glm::dvec2 control, glm::dvec2 to);
    /// A circular arc around centre, from the current point's angle to endAngle (radians,
    /// measured from +x towards +y, the screen's clockwise), at the current point's radius.
    PathBuilder& ArcTo(glm::dvec2 centre, double endAngle);

    const std::vector<glm::dvec2>& Points() const { return _points; }

    /// An axis-aligned rectangle with rounded corners of radius r (clockwise on screen).
    static std::vector<glm::dvec2> RoundedRect(glm::dvec2 min, glm::dvec2 max, double r);
    /// The band between two circles around centre, from angle a0 to a1 (radians, a1 > a0).
    static std::vector<glm::dvec2> ArcBand(glm::dvec2 centre, double inner, double outer, double a0,
                                           double a1);

    /// Every point turned by angle (radians, clockwise on screen) around pivot, then moved by offset.
    static std::vector<glm::dvec2> Transformed(const std::vector<glm::dvec2>& points, glm::dvec2 pivot,
                                               double angle, glm::dvec2 offset);

private:
    std::vector<glm::dvec2> _points;
};

}  // namespace icons
