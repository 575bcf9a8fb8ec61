#pragma once
// Proves one level winnable: replays it the way the game's bot would (with the stored routes);
// when that does not win, searches a route, starting from the stored one. A level counts as won
// only when the route wins it in every phase of the physics steps against the frames (see
// LevelRunner::Play; in a session the phase depends on everything played before), so that what is
// proven here is won in the game too.

#include "tools/levelcheck/LevelRunner.h"
#include "tools/levelcheck/RouteSearch.h"

#include <algorithm>
#include <string>
#include <vector>

namespace levelcheck {

struct Proof {
    LevelSpec level;
    bool won = false;
    /// The stored routes already win it as the bot looks them up.
    bool byStoredRoute = false;
    /// The winning route (one entry per kick), or the best tried when none won.
    std::vector<float> route;
    /// Trials the search spent (0 when the stored route won); a trial plays every phase until one
    /// loses.
    int trials = 0;
    int furthestFlight = 0;
    bool budgetSpent = false;
    /// The first phase (its index among the prover's phases) in which the stored route lost; -1:
    /// none.
    int lostInPhase = -1;
    /// The winning play: its rooms, time and taps.
    RunResult play;
    /// Why the level could not be played at all.
    std::string error;

    /// The delays between the taps of the winning play, in the form the self-playing bottle
    /// replays (its first tap comes after the first delay; the session's start kick is the tap
    /// before it).
    std::vector<float> SelfGameDelays() const;
    /// One JSON line for the report.
    std::string ReportLine() const;
};

/// The trial a play gives the search.
Trial TrialOf(const RunResult& run);

class LevelProver {
public:
    /// Phases of the physics steps a level is played in, evenly spread over a step.
    static constexpr int DEFAULT_PHASES = 8;

    /// phases >= 1.
    LevelProver(LevelRunner& runner, SearchOptions options = {}, int phases = DEFAULT_PHASES)
        : _runner(runner), _options(std::move(options)), _phases(std::max(1, phases)) {}

    /// search false: only the stored route is tried.
    Proof Prove(const LevelSpec& level, const game::AutoPlayer::Routes& stored, bool search = true);

private:
    double Phase(int index) const { return double(index) / double(_phases); }

    LevelRunner& _runner;
    SearchOptions _options;
    int _phases;
};

}  // namespace levelcheck
