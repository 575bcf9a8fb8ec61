#pragma once
// Searches tap timings for a route that wins a level. Per kick the bottle is tapped at rest and,
// optionally, tapped again a number of seconds into the flight, the delay taken from a grid; when
// no plain kick goes on, the kick also waits longer at rest (a ride to end, a slider to come
// round), written into the route's entry as AutoPlayer reads it. The
// game cannot restore a saved state, so every trial replays the level from its start; the search
// is built to need few trials:
// - a trial plays the whole level with the best guess for every later kick (the hint, else no
//   second tap), so a route that is right except for one kick costs one trial per option there;
// - depth first: only kicks that left the bottle standing are built on;
// - a spot where the bottle has already stood before a kick is not explored again;
// - trials are remembered by the part of the route they used.

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace levelcheck {

/// What one trial of a route showed.
struct Trial {
    bool won = false;
    /// Flights started (kicks from rest); the last one ended the level when it was lost.
    int flights = 0;
    /// Where the bottle stood (x, y, world units) as each flight began; one per flight.
    std::vector<glm::vec2> restSpots;
};

/// Plays the level once with a route (one entry per kick: the delay of the second tap in seconds,
/// 0 none; kicks beyond the list have none).
using Evaluate = std::function<Trial(const std::vector<float>& route)>;

struct SearchOptions {
    /// Delays of a second tap to try, seconds after the kick; tried nearest to the middle first.
    std::vector<float> secondTaps = DefaultSecondTaps();
    /// Trials (plays of the level) the search may spend.
    int maxTrials = 400;
    /// Two rest spots closer than this (world units, in x and in y) count as one.
    float sameSpot = 0.06f;
    /// Longer waits at rest before a kick, in whole units of AutoPlayer::ROUTE_WAIT_SECONDS, tried
    /// after every plain option of that kick (for a moving prop to come round); the start kick
    /// never waits. None by default; the level checker uses MOVER_WAITS.
    std::vector<int> waits;
    static constexpr int MOVER_WAITS[] = {1, 2, 3, 4, 6, 8};
    /// The second taps tried with each wait (besides none).
    std::vector<float> waitSecondTaps = {0.458f, 0.508f, 0.408f, 0.558f};

    /// About 0.11 s to 0.81 s in steps of 0.05 s.
    static std::vector<float> DefaultSecondTaps();
};

struct SearchResult {
    bool found = false;
    /// The winning route, one entry per flight it used.
    std::vector<float> route;
    int trials = 0;
    /// The most flights any trial came through standing (the level's deepest point reached).
    int furthestFlight = 0;
    /// The search stopped at maxTrials, not because every option had been tried.
    bool budgetSpent = false;
};

class RouteSearch {
public:
    RouteSearch(Evaluate evaluate, SearchOptions options = {});

    /// Searches from the start, trying the hint's entry first at every kick.
    SearchResult Run(const std::vector<float>& hint = {});

private:
    bool Node(std::vector<float>& prefix);
    const Trial& Play(const std::vector<float>& route);
    bool Visited(glm::vec2 spot) const;
    std::vector<float> Options(size_t kick) const;
    float HintAt(size_t kick) const;

    Evaluate _evaluate;
    SearchOptions _options;
    std::vector<float> _hint;
    std::vector<std::pair<std::vector<float>, Trial>> _trials;  // the used part of each route
    std::vector<glm::vec2> _visited;
    SearchResult _result;
};

}  // namespace levelcheck
