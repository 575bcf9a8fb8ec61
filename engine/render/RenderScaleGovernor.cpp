/*
 * Collects frame costs into a window, judges each full window once by its 90th percentile, and
 * moves an index through the scale table, checking a step down against the next window.
 */
#include "engine/render/RenderScaleGovernor.h"

#include <algorithm>
#include <utility>

namespace engine {

void RenderScaleGovernor::Reset(bool on) {
    _on = on;
    _step = 0;
    _lowest = STEPS.size() - 1;
    _beforeStep = 0;
    _window.clear();
}

bool RenderScaleGovernor::AddFrame(double ms) {
    if (!_on || ms > HITCH_MS || ms < 0.0) return false;
    _window.push_back(ms);
    if (int(_window.size()) < WINDOW_FRAMES) return false;
    std::sort(_window.begin(), _window.end());
    // Rank rounded up: for 20 samples (180 + 9) / 10 - 1 = 17, the 18th smallest.
    const double p90 = _window[(_window.size() * 9 + 9) / 10 - 1];
    _window.clear();
    const double before = std::exchange(_beforeStep, 0.0);
    if (before > 0 && p90 > before * 0.95) {
        // _beforeStep is above 0 only right after a step down, so _step is at least 1 here.
        _lowest = _step - 1;
        --_step;
        return true;
    }
    if (p90 > BUDGET_MS * 1.1 && _step < _lowest) {
        // Far over the budget, as many steps at once as the square of the scale says it needs.
        const double now = double(STEPS[_step]);
        // From scale 1 at 12 ms: 0.85 predicts 8.67, 0.7 predicts 5.88, so it stops at 0.7.
        size_t to = _step + 1;
        while (to < _lowest && p90 * (double(STEPS[to]) / now) * (double(STEPS[to]) / now) > BUDGET_MS) ++to;
        _step = to;
        _beforeStep = p90;
        return true;
    }
    if (_step > 0) {
        const double up = double(STEPS[_step - 1]) / double(STEPS[_step]);
        if (p90 * up * up < BUDGET_MS * 0.8) {
            --_step;
            return true;
        }
    }
    return false;
}

}  // namespace engine
