#pragma once
// The root of a widget tree, laid out against a reference portrait screen and scaled to the
// window.
//
// The scale (window pixels per reference unit) follows scaleMode:
//   Expand             min(w / refW, h / refH): the whole reference screen fits in the window,
//                      which adds room on the longer side (the default);
//   Shrink             max(w / refW, h / refH): the reference screen covers the window;
//   MatchWidthOrHeight between the width's and the height's ratio by matchWidthOrHeight
//                      (0: width, 1: height), interpolated in log space as Unity does.
// The canvas's own rectangle is the whole window in reference units: (w, h) / scale, with its
// origin at the bottom left. Canvases draw in the order of sortOrder (ties: the order they were
// enabled); later canvases are on top and take the pointer first. A Canvas below another Canvas
// is an ordinary widget. Fields may change at any time on the main thread.

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

enum class CanvasScaleMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
public:
    int sortOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    /// 0..1; used by MatchWidthOrHeight.
    float matchWidthOrHeight = 0.0f;

    /// Window pixels per reference unit for a window of that size (sizes at least 1).
    static float ComputeScale(const glm::vec2& windowPx, const glm::vec2& reference, CanvasScaleMode mode,
                              float match);
    /// The scale for the current UiScreen.
    float ScaleFactor() const;
    /// The canvas's size in reference units.
    glm::vec2 Size() const;
    /// UiScreen's safe area in reference units (origin bottom left, y up).
    UiRect SafeAreaRect() const;
    /// Whether no Canvas is above this one.
    bool IsRoot() const;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Enabled canvases, in the order they were enabled (any world).
    static const std::vector<Canvas*>& Enabled();
};

}  // namespace engine::ui
