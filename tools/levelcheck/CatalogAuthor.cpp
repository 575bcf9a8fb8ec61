#include "tools/levelcheck/CatalogAuthor.h"

#include "game/bot/AutoPlayer.h"
#include "game/data/GamePresets.h"
#include "game/levels/LevelsControl.h"

#include <algorithm>
#include <set>

namespace levelcheck {

namespace {

// The pieces an entry is laid out from in each room type, as indices among that type's pieces.
std::vector<int> Layout(const GameContent& content, const std::vector<int32_t>& nums) {
    std::vector<int> layout;
    const int all = static_cast<int>(content.pieces.size());
    for (game::RoomType type : game::GamePresets::ROOM_SEQUENCE)
        for (int32_t k : nums)
            layout.push_back(game::LevelsControl::PieceIndex(k, content.PieceCount(type), all));
    return layout;
}

}  // namespace

int CatalogAuthor::PiecesInEntry(int entry) {
    return entry < 10 ? 2 : entry < 30 ? 3 : 4;
}

std::vector<game::CompositeLevel> CatalogAuthor::Entries() const {
    std::vector<game::CompositeLevel> entries;
    for (auto& slot : _slots) {
        if (!slot) break;
        entries.push_back(slot->entry);
    }
    return entries;
}

bool CatalogAuthor::Fill(int slot) {
    const GameContent& content = _runner.Content();
    const auto& sequence = game::GamePresets::ROOM_SEQUENCE;
    int repeatDraws = 0;
    while (_result.candidates < _options->maxCandidates) {
        // The drawing type moves on with every candidate, so a type whose draws keep failing
        // does not hold the slot.
        const game::RoomType drawType = sequence[size_t(slot + _result.rejected) % sequence.size()];
        std::vector<int32_t> numbers;
        for (size_t i = 0; i < content.pieces.size(); ++i)
            if (content.pieceTypes[i] == drawType) numbers.push_back(static_cast<int32_t>(i));
        ++_result.candidates;
        if (numbers.empty()) {
            ++_result.rejected;
            continue;
        }
        std::vector<int32_t> nums;
        std::uniform_int_distribution<size_t> pick(0, numbers.size() - 1);
        while (static_cast<int>(nums.size()) < PiecesInEntry(slot)) {
            const int32_t k = numbers[pick(_rng)];
            // The same piece twice in a row looks like one long room; avoid it when there is a choice.
            if (!nums.empty() && nums.back() == k && numbers.size() > 1) continue;
            nums.push_back(k);
        }
        const std::vector<int> layout = Layout(content, nums);
        bool sameNumbers = false, sameLayout = false;
        for (auto& other : _slots)
            if (other) {
                sameNumbers = sameNumbers || other->entry.levelsNums == nums;
                sameLayout = sameLayout || other->layout == layout;
            }
        const bool banned = std::find(_banned.begin(), _banned.end(), layout) != _banned.end();
        if (sameNumbers || banned || (sameLayout && repeatDraws < MAX_REPEAT_DRAWS)) {
            ++repeatDraws;
            ++_result.rejected;
            continue;
        }
        Slot candidate;
        candidate.entry = game::CompositeLevel(nums);
        candidate.layout = layout;
        bool all = true;
        for (game::RoomType type : sequence) {
            Proof proof = _prover.Prove(LevelSpec::Candidate(nums, type), *_pieceRoutes);
            proof.level.catalogEntry = slot;  // reported under the line it is written to
            if (*_progress) (*_progress)(proof);
            if (!proof.won) {
                all = false;
                break;
            }
            if (!proof.byStoredRoute)
                candidate.routes[game::AutoPlayer::CatalogRouteKey(slot, type)] = proof.route;
        }
        if (!all) {
            ++_result.rejected;
            ++_result.unwinnable;
            continue;
        }
        _slots[size_t(slot)] = std::move(candidate);
        return true;
    }
    return false;
}

CatalogAuthor::Result CatalogAuthor::Write(const Options& options,
                                           const game::AutoPlayer::Routes& pieceRoutes,
                                           const std::function<void(const Proof&)>& progress) {
    _options = &options;
    _pieceRoutes = &pieceRoutes;
    _progress = &progress;
    _rng.seed(options.seed);
    _slots.assign(size_t(std::max(0, options.entries)), std::nullopt);
    _banned.clear();
    _result = Result{};
    for (int slot = 0; slot < options.entries; ++slot)
        if (!Fill(slot)) break;

    for (int round = 0; round < options.sessionRounds; ++round) {
        const std::vector<game::CompositeLevel> entries = Entries();
        if (static_cast<int>(entries.size()) < game::GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM) break;
        game::AutoPlayer::Routes routes = pieceRoutes;
        for (auto& slot : _slots)
            if (slot) routes.insert(slot->routes.begin(), slot->routes.end());
        ++_result.sessions;
        _result.sessionLosses.clear();
        std::set<int> lost;
        const int last = _runner.CoveringProgressLevel(static_cast<int>(entries.size()));
        for (const RunResult& r : _runner.PlaySession(0, last, routes, &entries)) {
            if (r.won) continue;
            const LevelSpec level = _runner.LevelAt(r.progressLevel, entries);
            _result.sessionLosses.push_back(std::to_string(r.progressLevel) + " " + level.Name());
            if (level.IsComposite() && level.catalogEntry >= 0) lost.insert(level.catalogEntry);
        }
        if (lost.empty()) break;
        for (int slot : lost) {
            _banned.push_back(_slots[size_t(slot)]->layout);
            _slots[size_t(slot)].reset();
        }
        bool refilled = true;
        for (int slot : lost) refilled = refilled && Fill(slot);
        if (!refilled) break;
    }

    _result.entries = Entries();
    for (size_t i = 0; i < _result.entries.size(); ++i)
        _result.routes.insert(_slots[i]->routes.begin(), _slots[i]->routes.end());
    return _result;
}

}  // namespace levelcheck
