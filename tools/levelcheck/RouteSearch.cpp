#include "tools/levelcheck/RouteSearch.h"

#include <algorithm>
#include <cmath>

namespace levelcheck {

namespace {

// The route's entries a trial of `flights` flights used, without trailing kicks that have no
// second tap (they play the same as no entry).
std::vector<float> UsedPart(const std::vector<float>& route, int flights) {
    std::vector<float> used(route.begin(),
                            route.begin() + std::min<ptrdiff_t>(route.size(), std::max(0, flights)));
    while (!used.empty() && used.back() <= 0.0f) used.pop_back();
    return used;
}

}  // namespace

std::vector<float> SearchOptions::DefaultSecondTaps() {
    // Every 3 frames of 1/60 s, half a frame in, so that a delay written with three decimals
    // still falls in the same frame when it is read back.
    std::vector<float> grid;
    for (int i = 2; i <= 16; ++i)
        grid.push_back(std::round((3.0f * float(i) + 0.5f) / 60.0f * 1000.0f) / 1000.0f);
    return grid;
}

RouteSearch::RouteSearch(Evaluate evaluate, SearchOptions options)
    : _evaluate(std::move(evaluate)), _options(std::move(options)) {
    std::stable_sort(_options.secondTaps.begin(), _options.secondTaps.end(),
                     [](float a, float b) { return std::abs(a - 0.5f) < std::abs(b - 0.5f); });
}

SearchResult RouteSearch::Run(const std::vector<float>& hint) {
    _hint = hint;
    _trials.clear();
    _visited.clear();
    _result = SearchResult{};
    std::vector<float> prefix;
    _result.found = Node(prefix);
    return _result;
}

float RouteSearch::HintAt(size_t kick) const {
    return kick < _hint.size() ? std::max(0.0f, _hint[kick]) : 0.0f;
}

std::vector<float> RouteSearch::Options(size_t kick) const {
    std::vector<float> options{HintAt(kick)};
    auto add = [&](float d) {
        if (std::none_of(options.begin(), options.end(), [&](float o) { return std::abs(o - d) < 1e-4f; }))
            options.push_back(d);
    };
    add(0.0f);
    for (float d : _options.secondTaps) add(d);
    if (kick > 0)
        for (int w : _options.waits) {
            add(float(w));
            for (float d : _options.waitSecondTaps) add(float(w) + d);
        }
    return options;
}

const Trial& RouteSearch::Play(const std::vector<float>& route) {
    for (auto& [used, trial] : _trials)
        if (UsedPart(route, trial.flights) == used) return trial;
    ++_result.trials;
    Trial t = _evaluate(route);
    _result.furthestFlight = std::max(_result.furthestFlight, t.won ? t.flights : t.flights - 1);
    _trials.emplace_back(UsedPart(route, t.flights), std::move(t));
    return _trials.back().second;
}

bool RouteSearch::Visited(glm::vec2 spot) const {
    return std::any_of(_visited.begin(), _visited.end(), [&](glm::vec2 v) {
        return std::abs(v.x - spot.x) < _options.sameSpot && std::abs(v.y - spot.y) < _options.sameSpot;
    });
}

// prefix: the second taps of the kicks so far, each of which left the bottle standing.
bool RouteSearch::Node(std::vector<float>& prefix) {
    const size_t kick = prefix.size();
    for (float option : Options(kick)) {
        if (_result.trials >= _options.maxTrials) {
            _result.budgetSpent = true;
            return false;
        }
        std::vector<float> route = prefix;
        route.push_back(option);
        for (size_t k = kick + 1; k < _hint.size(); ++k) route.push_back(HintAt(k));
        const Trial trial = Play(route);
        if (trial.won) {
            route.resize(static_cast<size_t>(trial.flights), 0.0f);
            _result.route = route;
            return true;
        }
        // Lost in this kick's flight, or the trial does not say where the next one began.
        if (trial.flights <= static_cast<int>(kick) + 1 || trial.restSpots.size() <= kick + 1) continue;
        const glm::vec2 spot = trial.restSpots[kick + 1];
        if (Visited(spot)) continue;
        _visited.push_back(spot);
        prefix.push_back(option);
        if (Node(prefix)) return true;
        prefix.pop_back();
        if (_result.budgetSpent) return false;
    }
    return false;
}

}  // namespace levelcheck
