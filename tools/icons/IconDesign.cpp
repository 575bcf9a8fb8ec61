#include "tools/icons/IconDesign.h"

#include "tools/icons/PathBuilder.h"

#include <cmath>
#include <numbers>

namespace icons {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEGREES = PI / 180.0;

const glm::u8vec4 TILE{36, 80, 184, 255};     // deep blue
const glm::u8vec4 ARROWS{255, 206, 61, 255};  // warm yellow
const glm::u8vec4 GLASS{58, 214, 122, 255};   // bottle green
const glm::u8vec4 LABEL{246, 241, 226, 255};  // cream
const glm::u8vec4 CAP{229, 72, 77, 255};      // red

// The bottle stands upright around (0, 0) in these units; it is turned and moved onto the tile.
constexpr double BOTTLE_TILT = 35 * DEGREES;  // leaning forward, as in the middle of a flip
const glm::dvec2 BOTTLE_CENTRE{0.5, 0.5};

// The turning arrows: bands around the tile's centre, each ending in a head that points the way
// the bottle turns (clockwise).
constexpr double ARROW_INNER = 0.315, ARROW_OUTER = 0.41;
constexpr double ARROW_HEAD_SPREAD = 0.045;  // how far the head reaches past the band on each side
constexpr double ARROW_HEAD_LENGTH = 20 * DEGREES;

std::vector<glm::dvec2> BottleOutline() {
    PathBuilder p({-0.05, -0.28});
    p.LineTo({-0.05, -0.19}).QuadTo({-0.14, -0.17}, {-0.14, -0.07});
    p.LineTo({-0.14, 0.27}).ArcTo({-0.09, 0.27}, PI / 2);
    p.LineTo({0.09, 0.32}).ArcTo({0.09, 0.27}, 0);
    p.LineTo({0.14, -0.07}).QuadTo({0.14, -0.17}, {0.05, -0.19});
    p.LineTo({0.05, -0.28});
    return p.Points();
}

std::vector<glm::dvec2> OnTile(const std::vector<glm::dvec2>& bottlePoints) {
    return PathBuilder::Transformed(bottlePoints, {0, 0}, BOTTLE_TILT, BOTTLE_CENTRE);
}

std::vector<glm::dvec2> ArrowHead(double angle) {
    const glm::dvec2 c = BOTTLE_CENTRE;
    const double middle = (ARROW_INNER + ARROW_OUTER) / 2;
    auto at = [&](double radius, double a) { return c + radius * glm::dvec2(std::cos(a), std::sin(a)); };
    return {at(ARROW_OUTER + ARROW_HEAD_SPREAD, angle), at(middle, angle + ARROW_HEAD_LENGTH),
            at(ARROW_INNER - ARROW_HEAD_SPREAD, angle)};
}

}  // namespace

std::vector<IconShape> HouseflipIcon() {
    std::vector<IconShape> shapes;
    shapes.push_back({"tile", PathBuilder::RoundedRect({0.03, 0.03}, {0.97, 0.97}, 0.2), TILE});
    // Upper left towards the top, and lower right towards the bottom: a half turn each, stopping
    // short of the bottle's ends.
    for (double start : {-166.0, 14.0}) {
        const double a0 = start * DEGREES, a1 = a0 + 82 * DEGREES;
        shapes.push_back(
            {"arrow", PathBuilder::ArcBand(BOTTLE_CENTRE, ARROW_INNER, ARROW_OUTER, a0, a1), ARROWS});
        shapes.push_back({"arrow head", ArrowHead(a1), ARROWS});
    }
    shapes.push_back({"bottle", OnTile(BottleOutline()), GLASS});
    shapes.push_back({"label", OnTile(PathBuilder::RoundedRect({-0.14, 0.02}, {0.14, 0.15}, 0.0)), LABEL});
    shapes.push_back(
        {"cap", OnTile(PathBuilder::RoundedRect({-0.066, -0.335}, {0.066, -0.265}, 0.018)), CAP});
    return shapes;
}

}  // namespace icons
