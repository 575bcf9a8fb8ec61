/*
 * Works out a canvas's scale and its geometry in reference units from the current window, and
 * keeps the list of enabled canvases. Nothing is cached, so a resize shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::ComputeScale(const glm::vec2& windowPx, const glm::vec2& reference, CanvasScaleMode mode,
                           float match) {
    // Sizes are raised to at least 1, so an empty window cannot give a zero scale.
    const glm::vec2 ratio = glm::max(windowPx, glm::vec2(1.0f)) / glm::max(reference, glm::vec2(1.0f));
    switch (mode) {
        case CanvasScaleMode::Expand:
            return std::min(ratio.x, ratio.y);
        case CanvasScaleMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case CanvasScaleMode::MatchWidthOrHeight:
            break;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Ratios of 2 and 0.5 at t = 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(std::log2(ratio.x) * (1.0f - t) + std::log2(ratio.y) * t);
}

float Canvas::ScaleFactor() const {
    return ComputeScale(glm::vec2(UiScreen::Size()), referenceResolution, scaleMode, matchWidthOrHeight);
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(UiScreen::Size()) / ScaleFactor();
}

UiRect Canvas::SafeAreaRect() const {
    const float s = ScaleFactor();
    const UiRect px = UiScreen::SafeArea();
    const float screenH = float(UiScreen::Size().y);
    // Flips y: on a screen 2000 pixels high at scale 2, an area from 100 to 1900 starts at (2000 -
    // 1900) / 2 = 50.
    return {px.x / s, (screenH - (px.y + px.height)) / s, px.width / s, px.height / s};
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas::~Canvas() {
    // Repeated here so no dangling pointer stays if OnDisable did not run.
    std::erase(EnabledList(), this);
}

void Canvas::OnEnable() {
    EnabledList().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledList(), this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

}  // namespace engine::ui
