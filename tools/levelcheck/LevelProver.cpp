/*
 * Plays a level's stored route at several physics phases and, if one of those plays loses, hands
 * the route to a search whose trials must win the same phases. The outcome gathers in one Proof,
 * which can then print itself as a JSON line. The play kept for the report is the one from phase
 * 0.
 */
#include "tools/levelcheck/LevelProver.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace levelcheck {

namespace {

double Rounded(float v) {
    return std::round(double(v) * 1000.0) / 1000.0;
}

}  // namespace

// Gives each flight the spot of its first tap at rest. A flight without such a tap keeps NAN, so
// it cannot pass for a real position.
Trial TrialOf(const RunResult& run) {
    Trial t;
    t.won = run.won;
    t.flights = run.flights;
    t.restSpots.assign(static_cast<size_t>(std::max(0, run.flights)), glm::vec2(NAN));
    std::vector<bool> seen(t.restSpots.size(), false);
    for (const auto& tap : run.taps) {
        if (tap.inFlight || tap.flight < 0 || tap.flight >= run.flights) continue;
        const size_t i = static_cast<size_t>(tap.flight);
        if (seen[i]) continue;  // a refused tap at rest is followed by another for the same flight
        seen[i] = true;
        t.restSpots[i] = {tap.position.x, tap.position.y};
    }
    return t;
}

std::vector<float> Proof::SelfGameDelays() const {
    std::vector<float> delays;
    // Starting at 1 keeps zero or one tap from yielding a delay; taps at 1.0, 1.5 and 2.25 give
    // 0.5 and 0.75.
    for (size_t i = 1; i < play.taps.size(); ++i)
        delays.push_back(play.taps[i].seconds - play.taps[i - 1].seconds);
    return delays;
}

std::string Proof::ReportLine() const {
    nlohmann::ordered_json j;
    j["level"] = level.Name();
    if (!error.empty()) {
        j["error"] = error;
        return j.dump();
    }
    j["won"] = won;
    j["byStoredRoute"] = byStoredRoute;
    j["progressLevel"] = play.progressLevel;
    j["rooms"] = play.rooms;
    nlohmann::ordered_json r = nlohmann::ordered_json::array();
    for (float d : route) r.push_back(Rounded(d));
    j["route"] = r;
    j["trials"] = trials;
    if (won) {
        j["seconds"] = Rounded(play.seconds);
        nlohmann::ordered_json delays = nlohmann::ordered_json::array();
        for (float d : SelfGameDelays()) delays.push_back(Rounded(d));
        j["selfGameDelays"] = delays;
    } else {
        j["furthestFlight"] = furthestFlight;
        j["lostInPhase"] = lostInPhase;
        j["budgetSpent"] = budgetSpent;
    }
    return j.dump();
}

Proof LevelProver::Prove(const LevelSpec& level, const game::AutoPlayer::Routes& stored, bool search) {
    Proof proof;
    proof.level = level;
    // The stored routes as the bot looks them up, in every phase of the physics step.
    RunResult first;
    bool allWon = true;
    for (int phase = 0; phase < _phases; ++phase) {
        RunResult replay = _runner.Play(level, std::nullopt, stored, Phase(phase));
        if (!replay.built) {
            proof.error = replay.error;
            return proof;
        }
        // A lost play does not count its last flight: losing with 4 flights records 3. The
        // starting value 0 absorbs the -1 of a play without flights.
        proof.furthestFlight =
            std::max(proof.furthestFlight, replay.won ? replay.flights : replay.flights - 1);
        if (phase == 0) first = replay;
        if (!replay.won) {
            allWon = false;
            proof.lostInPhase = phase;
            break;
        }
    }
    proof.route = first.route.value_or(std::vector<float>{});
    proof.play = first;
    if (allWon) {
        proof.won = proof.byStoredRoute = true;
        // One entry per flight: missing entries become 0, surplus ones are cut.
        proof.route.resize(static_cast<size_t>(first.flights), 0.0f);
        return proof;
    }
    if (!search) return proof;

    RunResult winning;
    // A trial stops at its first losing phase and reports that play, so the search sees where the
    // route failed. A route that wins throughout is reported by its phase 0 play.
    RouteSearch searcher(
        [&](const std::vector<float>& route) {
            for (int phase = 0; phase < _phases; ++phase) {
                RunResult run = _runner.Play(level, route, {}, Phase(phase));
                if (!run.won) return TrialOf(run);
                if (phase == 0) winning = run;
            }
            return TrialOf(winning);
        },
        _options);
    const SearchResult found = searcher.Run(proof.route);
    proof.trials = found.trials;
    proof.furthestFlight = std::max(proof.furthestFlight, found.furthestFlight);
    proof.budgetSpent = found.budgetSpent;
    if (found.found) {
        proof.won = true;
        // The found route won all phases, so the phase where the stored one lost no longer
        // applies.
        proof.lostInPhase = -1;
        proof.route = found.route;
        proof.play = std::move(winning);
    }
    return proof;
}

}  // namespace levelcheck
