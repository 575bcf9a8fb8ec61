/*
 * Keeps the drawable size and the centred play area derived from it in one function-local static,
 * and answers size and coordinate queries from that. SetDrawableSize is its sole writer; until it
 * runs, queries see a 540 x 960 surface at scale 1.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct State {
    int drawableW = 540, drawableH = 960;
    float pixelsPerPoint = 1.0f;
    PixelRect playArea{0, 0, 540, 960};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::Width() {
    return int(S().playArea.width);
}
int Screen::Height() {
    return int(S().playArea.height);
}
PixelRect Screen::PlayArea() {
    return S().playArea;
}
int Screen::DrawableWidth() {
    return S().drawableW;
}
int Screen::DrawableHeight() {
    return S().drawableH;
}
float Screen::PixelsPerPoint() {
    return S().pixelsPerPoint;
}
PixelRect Screen::SafeArea() {
    return {0, 0, S().playArea.width, S().playArea.height};
}

glm::vec2 Screen::WindowToScreen(const glm::vec2& p) {
    const State& s = S();
    // Scaling comes first because the play area's offset is in drawable pixels. A point over the
    // left bar gives a negative x.
    return p * s.pixelsPerPoint - glm::vec2(s.playArea.x, s.playArea.y);
}

float Screen::ReferenceScale() {
    return S().playArea.width / float(REFERENCE_WIDTH);
}
glm::vec2 Screen::ScreenToReference(const glm::vec2& p) {
    return p / ReferenceScale();
}
glm::vec2 Screen::ReferenceToScreen(const glm::vec2& p) {
    return p * ReferenceScale();
}

void Screen::SetDrawableSize(int width, int height, float pixelsPerPoint) {
    State& s = S();
    s.drawableW = std::max(width, 1);
    s.drawableH = std::max(height, 1);
    s.pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
    // A 1920 x 1080 surface gives 1080 * 0.5625 = 607.5, rounded to 608, so the play area starts
    // at x = 656.
    const int maxWidth = std::max(1, int(std::lround(s.drawableH * WIDEST_ASPECT)));
    const int w = std::min(s.drawableW, maxWidth);
    s.playArea = {float((s.drawableW - w) / 2), 0.0f, float(w), float(s.drawableH)};
}

}  // namespace engine
