#pragma once
// Chooses the render scale (RenderSystem::SetAutoRenderScale) from what drawing the frames costs.
// Fed each frame with the milliseconds the renderer spent on it, drawing included. Every
// WINDOW_FRAMES frames it looks at the 90th percentile of that window:
//   - above BUDGET_MS by more than a tenth: down (1, 0.85, 0.7, 0.6, 0.5) to the first step
//     whose cost, as the square of the scale, would be within BUDGET_MS (at least one step);
//   - one step up when that step, costing as the square of the scale, would stay within
//     0.8 of BUDGET_MS (part of a frame does not shrink with the scale, so that guess is safe);
//   - otherwise it stays, so the scale does not swing between two steps.
// A step down that did not make drawing at least a twentieth cheaper (where putting the smaller
// picture on the screen costs about what it saves) is taken back, and the scale stays at or above
// that step from then on.
// Frames longer than HITCH_MS (loading a scene, a window being resized) are left out. Pure
// arithmetic: no clock, no backend.

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class RenderScaleGovernor {
public:
    static constexpr std::array<float, 5> STEPS = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    /// Milliseconds of drawing a frame may take (the 90th percentile of a window).
    static constexpr double BUDGET_MS = 8.0;
    static constexpr int WINDOW_FRAMES = 20;
    static constexpr double HITCH_MS = 250.0;

    /// Starts again at full scale, choosing (on) or not.
    void Reset(bool on);
    bool IsOn() const { return _on; }
    float Scale() const { return STEPS[_step]; }
    /// One frame's drawing time in milliseconds; true when the scale changed. Does nothing when off.
    bool AddFrame(double ms);

private:
    bool _on = false;
    size_t _step = 0;
    size_t _lowest = STEPS.size() - 1;  // the lowest step worth taking
    double _beforeStep = 0;             // the 90th percentile that made the last step down, or 0
    std::vector<double> _window;
};

}  // namespace engine
