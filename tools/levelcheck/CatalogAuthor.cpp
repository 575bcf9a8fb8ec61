/*
 * Builds a catalog of composite levels that get harder entry by entry and that the prover has won
 * in each room type. Write measures the single pieces, draws a pool of candidate levels with
 * figures estimated from them, and fills the catalog run by run, proving what a run chooses before
 * accepting it. It then plays the catalog as a session and replaces entries that lose. The steps
 * share _pool and _slots: a slot holds an index into the pool, or -1 while empty, so the pool must
 * keep its order once slots are filled.
 */
#include "tools/levelcheck/CatalogAuthor.h"

#include "game/bot/AutoPlayer.h"
#include "game/levels/LevelsControl.h"
#include "tools/levelcheck/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace levelcheck {

namespace {

// Index t in the per-type arrays stands for the type at place t of this sequence.
const auto& SEQUENCE = game::GamePresets::ROOM_SEQUENCE;

// A piece whose stored route does not win it alone has no measured windows; each of its second
// taps counts as a window of 0.05 s.
constexpr double UNMEASURED_SECOND_TAP = 2.0;
// Candidates nearest each entry's target that a run is chosen from, and the restarts of the choice.
constexpr size_t CHOICES = 40;
constexpr int RESTARTS = 24;
// The weights of what a run is judged by (see Cost).
constexpr double TARGET_SCALE = 0.1;        // about one kick: an entry this far off its target costs 1
constexpr double EASIER_STEP = 2.0;         // an entry easier than the one before it, in one type
constexpr double EVEN_STEP = 0.5;           // an entry as hard as the one before it, in one type
constexpr double UNEVEN_RUN = 1.0;          // a run no harder than the run before it, in one type
constexpr double TWIN_TYPES = 4.0;          // two types with the same taps level for level
constexpr double PIECE_BALANCE = 0.15;      // per type, pieces used unevenly over the catalog
constexpr double UNUSED_PIECE_BONUS = 0.5;  // per piece of a type used for the first time

// Takes the nearest value instead of interpolating: with 5 values, q = 0.5 gives int(2.0 + 0.5) =
// 2, the middle one. The values come in as a copy because they are sorted here.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5))];
}

}  // namespace

double CatalogAuthor::Figures::Mean() const {
    return std::accumulate(score.begin(), score.end(), 0.0) / double(TYPES);
}

// Runs 0 to 3 are built on 2 pieces, runs 4 to 7 on 3 and later ones on 4; the last two entries of
// a full run get one more, so 5 is the most.
int CatalogAuthor::PiecesInEntry(int entry) {
    const int run = entry / RUN, j = entry % RUN;
    return std::min(4, 2 + run / 4) + (j >= RUN - 2 ? 1 : 0);
}

// Stops at the first empty slot, so that an entry's index is also its slot's index. Write relies
// on this when it looks up _slots by entry.
std::vector<game::CompositeLevel> CatalogAuthor::Entries() const {
    std::vector<game::CompositeLevel> entries;
    for (int slot : _slots) {
        if (slot < 0) break;
        entries.emplace_back(_pool[size_t(slot)].nums);
    }
    return entries;
}

// Plays each piece alone in each type, then splits off the share that belongs to the level and not
// to the piece. If two pieces take 5 and 6 taps alone but 8 together, the frame is 3 and the
// pieces keep 2 and 3; Estimate then adds 3 + 2 + 3 and is back at 8.
void CatalogAuthor::MeasurePieces() {
    const GameContent& content = _runner.Content();
    for (size_t t = 0; t < TYPES; ++t) {
        const game::RoomType type = SEQUENCE[t];
        const int count = content.PieceCount(type);
        _pieces[t].assign(size_t(std::max(0, count)), PieceFigures{});
        // Stays zero when the type has fewer than two pieces or the pair is not won; the pieces
        // then keep their full figures.
        _frame[t] = PieceFigures{};
        std::vector<int> kicks(_pieces[t].size(), 0);
        for (int i = 0; i < count; ++i) {
            const LevelSpec alone = LevelSpec::Candidate({i}, type);
            const LevelDifficulty d = MeasureDifficulty(_runner, alone, 0, *_pieceRoutes);
            PieceFigures& f = _pieces[t][size_t(i)];
            if (d.won) {
                f = {d.taps, d.score};
                kicks[size_t(i)] = d.kicks;
                continue;
            }
            // The stored route lost, so the figures come from the route the prover ends up with.
            // Its kicks are scored without windows and each second tap adds a flat 2.0, so three
            // of them add 6.0.
            const Proof proof = _prover.Prove(alone, *_pieceRoutes);
            const auto seconds = std::count_if(proof.route.begin(), proof.route.end(),
                                               [](float e) { return game::AutoPlayer::SecondTapOf(e) > 0; });
            kicks[size_t(i)] = proof.play.flights;
            f.taps = static_cast<int>(proof.play.taps.size());
            f.score = DifficultyScore(proof.play.flights, {}) + UNMEASURED_SECOND_TAP * double(seconds);
        }
        // What a level of two pieces lacks against the two played alone is the entry and finish
        // rooms' share, counted once per level.
        if (count >= 2) {
            const RunResult two =
                _runner.Play(LevelSpec::Candidate({0, 1}, type), std::nullopt, *_pieceRoutes);
            if (two.won) {
                _frame[t].taps = _pieces[t][0].taps + _pieces[t][1].taps - static_cast<int>(two.taps.size());
                // Only the kicks saved are scored here, which is why they are kept apart from the
                // pieces' scores.
                _frame[t].score = DifficultyScore(kicks[0] + kicks[1] - two.flights, {});
            }
        }
        for (PieceFigures& f : _pieces[t]) {
            f.taps -= _frame[t].taps;
            f.score -= _frame[t].score;
        }
    }
}

// Adds the frame once and then the pieces' own shares. The layout holds all places of the first
// type, then all of the next: with 3 pieces, place 1 of type 2 is at 2 * 3 + 1 = 7. An index
// outside the type's pieces adds nothing.
CatalogAuthor::Figures CatalogAuthor::Estimate(const std::vector<int>& layout, size_t pieces) const {
    Figures f;
    for (size_t t = 0; t < TYPES; ++t) {
        f.taps[t] = _frame[t].taps;
        f.score[t] = _frame[t].score;
        for (size_t p = 0; p < pieces; ++p) {
            const int i = layout[t * pieces + p];
            if (i < 0 || size_t(i) >= _pieces[t].size()) continue;
            f.taps[t] += _pieces[t][size_t(i)].taps;
            f.score[t] += _pieces[t][size_t(i)].score;
        }
    }
    return f;
}

// Fills _pool with random candidates for each piece count the catalog uses, then sets a target
// difficulty for each entry from the spread of that pool. Needs the figures of MeasurePieces,
// since Estimate reads them.
void CatalogAuthor::DrawPool() {
    const GameContent& content = _runner.Content();
    const int all = static_cast<int>(content.pieces.size());
    std::array<int, TYPES> counts{};
    for (size_t t = 0; t < TYPES; ++t) counts[t] = content.PieceCount(SEQUENCE[t]);
    // The distinct ways a number lays out in the seven types, each with its smallest number.
    std::map<std::vector<int>, int32_t> ways;
    for (int32_t k = 0; k < all; ++k) {
        std::vector<int> way(TYPES);
        for (size_t t = 0; t < TYPES; ++t) way[t] = game::LevelsControl::PieceIndex(k, counts[t], all);
        // emplace leaves an existing key alone, and k rises, so the smallest number of each way is
        // the one kept.
        ways.emplace(way, k);
    }
    std::vector<std::pair<std::vector<int>, int32_t>> list(ways.begin(), ways.end());
    _pool.clear();
    if (list.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    // The same piece twice in a row looks like one long room; avoided where the type has a choice.
    auto follows = [&](const std::vector<int>& a, const std::vector<int>& b) {
        for (size_t t = 0; t < TYPES; ++t)
            if (counts[t] > 1 && a[t] == b[t]) return false;
        return true;
    };
    std::set<int> sizes;
    for (int e = 0; e < _options->entries; ++e) sizes.insert(PiecesInEntry(e));
    for (int n : sizes) {
        std::set<std::vector<int>> seen;
        int drawn = 0;
        // Repeated layouts use up an attempt without adding a candidate, so the attempts are
        // capped at four per wanted one. With few distinct ways, the pool for this piece count may
        // end up smaller than asked.
        for (int attempt = 0; attempt < _options->pool * 4 && drawn < _options->pool; ++attempt) {
            std::vector<size_t> chosen;
            for (int p = 0; p < n; ++p) {
                size_t w = pick(_rng);
                // After 16 retries the last pick is taken even if it repeats a piece, so the draw
                // ends when no way can follow the one before.
                for (int retry = 0;
                     retry < 16 && !chosen.empty() && !follows(list[chosen.back()].first, list[w].first);
                     ++retry)
                    w = pick(_rng);
                chosen.push_back(w);
            }
            Candidate c;
            // Same order as Estimate reads: type by type, and within a type place by place.
            c.layout.assign(TYPES * size_t(n), 0);
            for (size_t p = 0; p < chosen.size(); ++p) {
                c.nums.push_back(list[chosen[p]].second);
                for (size_t t = 0; t < TYPES; ++t) c.layout[t * size_t(n) + p] = list[chosen[p]].first[t];
            }
            if (!seen.insert(c.layout).second) continue;
            c.figures = Estimate(c.layout, size_t(n));
            _pool.push_back(std::move(c));
            ++drawn;
        }
    }
    // The targets: the entries of one piece count, in catalog order, climb from an easy one of
    // the candidates of that count to a hard one.
    std::map<int, std::vector<double>> means;
    for (const Candidate& c : _pool) means[int(c.nums.size())].push_back(c.figures.Mean());
    std::map<int, int> entriesOf;
    for (int e = 0; e < _options->entries; ++e) ++entriesOf[PiecesInEntry(e)];
    _targets.assign(size_t(std::max(0, _options->entries)), 0.0);
    std::map<int, int> rank;
    for (int e = 0; e < _options->entries; ++e) {
        const int n = PiecesInEntry(e), of = entriesOf[n];
        // Five entries of one piece count get the quantiles 0.1, 0.3, 0.5, 0.7 and 0.9, which
        // leaves out the extremes of the pool. A lone entry takes the middle, as the division by
        // of - 1 would have nothing to divide by.
        const double q = of > 1 ? 0.1 + 0.8 * double(rank[n]++) / double(of - 1) : 0.5;
        _targets[size_t(e)] = Quantile(means[n], q);
    }
}

// Judges a run with its candidates in the given order; lower is better, and the bonus for unused
// pieces can take it below zero. Each element of chosen must be a valid pool index. The run's own
// slots are not read, only those of other runs, so a trial needs no change to _slots.
double CatalogAuthor::Cost(int run, const std::vector<int>& chosen) const {
    double cost = 0.0;
    const size_t n = chosen.size();
    for (size_t j = 0; j < n; ++j) {
        const Figures& f = _pool[size_t(chosen[j])].figures;
        // The distance is squared, so one entry 0.2 off its target costs 4 while two that are 0.1
        // off cost 2 together.
        const double off = (f.Mean() - _targets[size_t(run * RUN) + j]) / TARGET_SCALE;
        cost += off * off;
        if (j > 0) {
            const Figures& before = _pool[size_t(chosen[j - 1])].figures;
            // Scores are sums of doubles, so differences within 1e-6 count as equal.
            for (size_t t = 0; t < TYPES; ++t)
                if (f.score[t] < before.score[t] - 1e-6)
                    cost += EASIER_STEP;
                else if (f.score[t] <= before.score[t] + 1e-6)
                    cost += EVEN_STEP;
        }
    }
    // Against the run before, type by type.
    if (run > 0) {
        std::array<double, TYPES> now{}, before{};
        int counted = 0;
        for (int j = 0; j < RUN; ++j) {
            const size_t slot = size_t((run - 1) * RUN + j);
            // Slots of the run before may be empty, so the filled ones are counted and averages
            // are compared below instead of sums. This also keeps a shorter last run comparable.
            if (slot >= _slots.size() || _slots[slot] < 0) continue;
            ++counted;
            for (size_t t = 0; t < TYPES; ++t) before[t] += _pool[size_t(_slots[slot])].figures.score[t];
        }
        for (size_t j = 0; j < n; ++j)
            for (size_t t = 0; t < TYPES; ++t) now[t] += _pool[size_t(chosen[j])].figures.score[t];
        if (counted > 0)
            for (size_t t = 0; t < TYPES; ++t)
                if (now[t] / double(n) <= before[t] / double(counted)) cost += UNEVEN_RUN;
    }
    for (size_t a = 0; a < TYPES; ++a)
        for (size_t b = a + 1; b < TYPES; ++b) {
            // A single level with different taps is enough to tell the two types apart.
            bool same = true;
            for (size_t j = 0; j < n && same; ++j) {
                const Figures& f = _pool[size_t(chosen[j])].figures;
                same = f.taps[a] == f.taps[b];
            }
            if (same) cost += TWIN_TYPES;
        }
    // Piece use over the catalog: the other runs' and this one's.
    for (size_t t = 0; t < TYPES; ++t) {
        const size_t count = _pieces[t].size();
        if (count == 0) continue;
        // The other runs' uses are kept separately, because the bonus goes only to pieces that
        // none of them has.
        std::vector<double> others(count, 0.0), uses(count, 0.0);
        auto add = [&](std::vector<double>& into, int candidate) {
            const Candidate& c = _pool[size_t(candidate)];
            const size_t pieces = c.nums.size();
            for (size_t p = 0; p < pieces; ++p) {
                const int i = c.layout[t * pieces + p];
                if (i >= 0 && size_t(i) < count) into[size_t(i)] += 1.0;
            }
        };
        for (size_t slot = 0; slot < _slots.size(); ++slot)
            if (_slots[slot] >= 0 && int(slot) / RUN != run) add(others, _slots[slot]);
        uses = others;
        for (int c : chosen) add(uses, c);
        double sum = 0.0, squares = 0.0;
        for (size_t i = 0; i < count; ++i) {
            sum += uses[i];
            squares += uses[i] * uses[i];
            if (others[i] == 0.0 && uses[i] > 0.0) cost -= UNUSED_PIECE_BONUS;
        }
        // Squares over sum grows as the uses gather on few pieces: four uses on four pieces give 4
        // / 4 = 1, four on one piece give 16 / 4 = 4, so the costs are 0.15 and 0.60.
        if (sum > 0.0) cost += PIECE_BALANCE * squares / sum;
    }
    return cost;
}

// Picks pool indices for all slots of a run by local search from several starts, and returns them
// in slot order, or an empty list when no valid choice is found. A candidate given in fixed stays
// in the run, but the final ordering may move it to another slot with the same piece count.
std::vector<int> CatalogAuthor::ChooseRun(int run, const std::vector<int>& fixed) const {
    const int first = run * RUN;
    const size_t size = fixed.size();
    std::set<int> taken;
    // A candidate may appear only once in the catalog, so those held by other runs are off the
    // list.
    for (size_t slot = 0; slot < _slots.size(); ++slot)
        if (_slots[slot] >= 0 && int(slot) / RUN != run) taken.insert(_slots[slot]);
    auto eligible = [&](size_t pieces) {
        std::vector<int> list;
        for (size_t i = 0; i < _pool.size(); ++i)
            if (!_pool[i].banned && _pool[i].nums.size() == pieces && !taken.count(int(i)))
                list.push_back(int(i));
        return list;
    };
    // Per slot, the candidates nearest its target.
    std::vector<std::vector<int>> options(size);
    for (size_t j = 0; j < size; ++j) {
        if (fixed[j] >= 0) {
            options[j] = {fixed[j]};
            continue;
        }
        std::vector<int> near = eligible(size_t(PiecesInEntry(first + int(j))));
        const double target = _targets[size_t(first) + j];
        const size_t keep = std::min(CHOICES, near.size());
        // Only the nearest few are needed, so the rest of the list is left unsorted and cut off.
        std::partial_sort(near.begin(), near.begin() + std::ptrdiff_t(keep), near.end(), [&](int a, int b) {
            return std::abs(_pool[size_t(a)].figures.Mean() - target) <
                   std::abs(_pool[size_t(b)].figures.Mean() - target);
        });
        near.resize(keep);
        options[j] = near;
    }
    // The entries of a run in the order that suits it best among those that keep each piece
    // count in its slots.
    auto ordered = [&](const std::vector<int>& chosen, double& cost) {
        std::vector<size_t> order(chosen.size());
        // next_permutation visits every order only when it starts from the sorted one. The work
        // grows with the factorial of the run's length, and costOf repeats it for each valid
        // trial.
        std::iota(order.begin(), order.end(), size_t(0));
        std::vector<int> best = chosen;
        cost = 1e18;
        do {
            bool keeps = true;
            for (size_t j = 0; j < order.size() && keeps; ++j)
                keeps = _pool[size_t(chosen[order[j]])].nums.size() == _pool[size_t(chosen[j])].nums.size();
            // In a do-while loop, continue goes to the condition, so the next permutation is still
            // made.
            if (!keeps) continue;
            std::vector<int> tried(chosen.size());
            for (size_t j = 0; j < order.size(); ++j) tried[j] = chosen[order[j]];
            const double c = Cost(run, tried);
            if (c < cost) {
                cost = c;
                best = tried;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        return best;
    };
    // A fixed candidate can also be among the options of an open slot, so duplicates are refused
    // here, as are slots left at -1.
    auto valid = [](const std::vector<int>& chosen) {
        std::set<int> distinct(chosen.begin(), chosen.end());
        return distinct.size() == chosen.size() && !distinct.count(-1);
    };
    auto costOf = [&](const std::vector<int>& chosen) {
        // An invalid choice keeps this huge cost, so any valid one beats it.
        double cost = 1e18;
        if (valid(chosen)) ordered(chosen, cost);
        return cost;
    };
    // A generator of its own, seeded by run and option, makes the choice independent of how many
    // numbers _rng has already given.
    std::mt19937 rng(uint32_t(run) * 7919u + _options->seed);
    std::vector<int> best;
    double bestCost = 1e18;
    for (int restart = 0; restart < RESTARTS; ++restart) {
        std::vector<int> chosen(size, -1);
        std::set<int> used;
        for (size_t j = 0; j < size; ++j) {
            const auto& o = options[j];
            for (size_t tries = 0; tries < o.size() * 2 && !o.empty(); ++tries) {
                // The first start is greedy and takes the nearest option not used yet; the later
                // ones draw at random. If the tries run out, the slot stays at -1.
                const size_t at = restart == 0 ? std::min(tries, o.size() - 1)
                                               : std::uniform_int_distribution<size_t>(0, o.size() - 1)(rng);
                if (used.insert(o[at]).second) {
                    chosen[j] = o[at];
                    break;
                }
            }
        }
        double cost = costOf(chosen);
        // One slot at a time, the best of its options with the others held.
        for (bool better = true; better;) {
            better = false;
            for (size_t j = 0; j < size; ++j)
                for (int o : options[j]) {
                    if (o == chosen[j]) continue;
                    std::vector<int> tried = chosen;
                    tried[j] = o;
                    const double c = costOf(tried);
                    // Asking for a real gain keeps rounding noise from swapping two equal choices
                    // back and forth for ever.
                    if (c < cost - 1e-9) {
                        cost = c;
                        chosen = tried;
                        better = true;
                    }
                }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = chosen;
        }
    }
    double cost = 0.0;
    // The search compared choices by their best order but kept them unordered, so the order is
    // applied here. If no start was valid, best is still empty and so is the result.
    return valid(best) ? ordered(best, cost) : std::vector<int>{};
}

// Proves one candidate in each type and stops at the first it cannot win. A failure bans it, which
// takes it out of later choices. Both outcomes count towards maxCandidates.
bool CatalogAuthor::ProveCandidate(int index) {
    Candidate& c = _pool[size_t(index)];
    ++_result.candidates;
    for (size_t t = 0; t < TYPES; ++t) {
        Proof proof = _prover.Prove(LevelSpec::Candidate(c.nums, SEQUENCE[t]), *_pieceRoutes);
        if (*_progress) (*_progress)(proof);
        if (!proof.won) {
            c.banned = true;
            c.routes.clear();
            ++_result.unwinnable;
            return false;
        }
        // The proven taps replace the estimate, while the score stays estimated. Changed taps can
        // alter the twin cost, so FillRun chooses again afterwards.
        c.figures.taps[t] = static_cast<int>(proof.play.taps.size());
        // Only a route that differs from the stored ones is kept; Write passes it on under the key
        // of the slot and type.
        if (!proof.byStoredRoute) c.routes[SEQUENCE[t]] = proof.route;
    }
    c.proven = true;
    return true;
}

// Chooses a run, proves what is unproven in it and chooses again, until a choice consists of
// proven candidates only. It ends because each further round proves or bans at least one candidate
// of a finite pool. The slots change only on success; on false they are as before.
bool CatalogAuthor::FillRun(int run) {
    const int first = run * RUN;
    const int size = std::min(RUN, _options->entries - first);
    while (true) {
        std::vector<int> fixed(size_t(size), -1);
        for (int j = 0; j < size; ++j) fixed[size_t(j)] = _slots[size_t(first + j)];
        const std::vector<int> chosen = ChooseRun(run, fixed);
        if (chosen.empty()) return false;
        bool allProven = true;
        for (int c : chosen) {
            if (_pool[size_t(c)].proven) continue;
            allProven = false;
            if (_result.candidates >= _options->maxCandidates) return false;
            ProveCandidate(c);
        }
        if (allProven) {
            for (int j = 0; j < size; ++j) _slots[size_t(first + j)] = chosen[size_t(j)];
            return true;
        }
    }
}

CatalogAuthor::Result CatalogAuthor::Write(const Options& options,
                                           const game::AutoPlayer::Routes& pieceRoutes,
                                           const std::function<void(const Proof&)>& progress) {
    // The helper methods read the arguments through these pointers, so they must be set before the
    // first of them is called.
    _options = &options;
    _pieceRoutes = &pieceRoutes;
    _progress = &progress;
    _rng.seed(options.seed);
    _result = Result{};
    _slots.assign(size_t(std::max(0, options.entries)), -1);
    // The order matters: the pool's estimates need the piece figures, and the runs need the pool
    // and its targets.
    MeasurePieces();
    DrawPool();
    // Rounded up, so that a shorter last run is filled too.
    const int runs = (options.entries + RUN - 1) / RUN;
    for (int run = 0; run < runs; ++run)
        if (!FillRun(run)) break;

    for (int round = 0; round < options.sessionRounds; ++round) {
        const std::vector<game::CompositeLevel> entries = Entries();
        if (static_cast<int>(entries.size()) < RUN) break;
        // Built afresh each round, because a refill may have put other candidates into the slots.
        game::AutoPlayer::Routes routes = pieceRoutes;
        for (size_t slot = 0; slot < entries.size(); ++slot)
            for (auto& [type, route] : _pool[size_t(_slots[slot])].routes)
                routes[game::AutoPlayer::CatalogRouteKey(int(slot), type)] = route;
        ++_result.sessions;
        _result.sessionLosses.clear();
        std::set<int> lost;
        const int last = _runner.CoveringProgressLevel(static_cast<int>(entries.size()));
        for (const RunResult& r : _runner.PlaySession(0, last, routes, &entries)) {
            if (r.won) continue;
            const LevelSpec level = _runner.LevelAt(r.progressLevel, entries);
            _result.sessionLosses.push_back(std::to_string(r.progressLevel) + " " + level.Name());
            // Only a loss in a catalog entry names a slot to replace. Other losses are listed in
            // the result but do not lead to another round.
            if (level.IsComposite() && level.catalogEntry >= 0) lost.insert(level.catalogEntry);
        }
        if (lost.empty()) break;
        std::set<int> refill;
        for (int slot : lost) {
            // The ban has to come along with emptying the slot, or the same candidate could be
            // chosen again.
            _pool[size_t(_slots[size_t(slot)])].banned = true;
            _slots[size_t(slot)] = -1;
            refill.insert(slot / RUN);
        }
        bool refilled = true;
        // Runs are refilled in rising order, so each is judged against a run before it that is
        // already complete. After a failure the others are skipped and their slots stay empty.
        for (int run : refill) refilled = refilled && FillRun(run);
        if (!refilled) break;
    }

    // Read again after the refills; figures and routes below follow the same slot numbers as these
    // entries.
    _result.entries = Entries();
    for (size_t slot = 0; slot < _result.entries.size(); ++slot) {
        const Candidate& c = _pool[size_t(_slots[slot])];
        _result.figures.push_back(c.figures);
        for (auto& [type, route] : c.routes)
            _result.routes[game::AutoPlayer::CatalogRouteKey(int(slot), type)] = route;
    }
    return _result;
}

}  // namespace levelcheck
