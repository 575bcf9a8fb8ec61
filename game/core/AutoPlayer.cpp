/*
 * Plays levels as a three-phase machine that BeforeFrame advances once per frame. Starting waits
 * in the main menu and then starts the level, Playing watches the bottle and decides when to tap,
 * and Result pauses before the next room or a restart. BeginLevel picks the route and clears the
 * per-level state, and EndLevel stores the result that Done and SummaryJson read. One clock,
 * _phaseTime, is zeroed at each phase change, so it times the pauses, the level and its taps.
 */
#include "game/core/AutoPlayer.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "engine/core/GameObject.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"
#include "game/levels/RoomType.h"
#include "game/ui/UITutorial.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace game {

namespace {

constexpr float REST_SPEED_SQUARED = 1.0f;  // world units² / s²

}  // namespace

// A negative count becomes 0, which makes Done() true from the start.
AutoPlayer::AutoPlayer(int levels, Routes routes) : _levels(std::max(0, levels)), _routes(std::move(routes)) {}

AutoPlayer::Routes AutoPlayer::ParseRoutes(std::string_view json) {
    Routes routes;
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("AutoPlayer: the routes file is not a JSON object; playing without routes");
        return routes;
    }
    for (auto& [path, list] : doc.items()) {
        if (!list.is_array()) continue;
        std::vector<float>& r = routes[path];
        // A non-number becomes 0 instead of being dropped, so later entries keep their kick: [0.4,
        // "x", 0.3] gives 0.4, 0, 0.3.
        for (auto& v : list) r.push_back(v.is_number() ? v.get<float>() : 0.0f);
    }
    return routes;
}

std::string AutoPlayer::CatalogRouteKey(int entry, RoomType type) {
    return fmt::format("catalog:{}:{}", entry, ROOM_TYPES.Name(type));
}

std::optional<std::vector<float>> AutoPlayer::RouteFor(const Routes& routes, LevelsControl& levels) {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    const RoomType type = data.LastRoomType();
    const int progress = std::max(0, data.GetRoomProgress(type));
    if (levels.CurrentSceneType != LevelsControl::SceneType::Regular) {
        const int entry = LevelsControl::CompositeIndex(progress, levels.RandomLevelsCount());
        if (auto it = routes.find(CatalogRouteKey(entry, type)); it != routes.end()) return it->second;
        // Else the pieces' routes one after the other, the pieces named after their templates.
        std::vector<float> joined;
        bool any = false;
        for (auto& room : levels.Rooms) {
            if (!room) continue;
            auto it = routes.find("rooms/composite/" + room->gameObject().name + ".json");
            if (it == routes.end()) continue;
            any = true;
            // Entries are matched by the kick count of the whole level, so a piece's list needs
            // one for each of its kicks, zeros included. Pieces {0, 0.4} and {0.5} join to {0,
            // 0.4, 0.5}, and the third kick takes 0.5.
            joined.insert(joined.end(), it->second.begin(), it->second.end());
        }
        if (!any) return std::nullopt;
        return joined;
    }
    int index = 0;
    for (auto& room : levels.roomsPrefabs) {
        if (levels.TemplateRoomType(room) != type) continue;
        // Only templates of the wanted type advance the index, so progress 2 picks the third room
        // of that type.
        if (index++ != progress) continue;
        auto it = routes.find(room.Path());
        if (it == routes.end()) it = routes.find(room.Path() + ".json");
        if (it == routes.end()) return std::nullopt;
        return it->second;
    }
    return std::nullopt;
}

void AutoPlayer::BeginLevel() {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    _current = LevelResult{};
    _current.progressLevel = data.ProgressLvl();
    _current.roomType = std::string(ROOM_TYPES.Name(data.LastRoomType()));
    _route = _fixedRoute;
    if (!_route)
        if (LevelsControl* levels = LevelsControl::Instance()) _route = RouteFor(_routes, *levels);
    _taps.clear();
    _kicks = 0;
    _restTime = 0.0f;
    _secondTapIn = -1.0f;
    _wasFlying = false;
    _sawRun = false;
    _phase = Phase::Playing;
    _phaseTime = 0.0f;
}

void AutoPlayer::EndLevel(bool won) {
    _current.won = won;
    _current.seconds = _phaseTime;
    _current.flights = _kicks;
    // After the last level this makes Done() true, so BeforeFrame returns early from then on and
    // that result is not followed by another room.
    _results.push_back(_current);
    engine::Log::Info("{}", ResultLine(_current));
    _phase = Phase::Result;
    _phaseTime = 0.0f;
}

void AutoPlayer::BeforeFrame(float dtSeconds) {
    if (Done()) return;
    StateGameManager* session = StateGameManager::Instance();
    PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    // Returns before the clock moves, so frames without a session or bottle do not use up a pause
    // or the level's time.
    if (!session || !bottle) return;
    _phaseTime += dtSeconds;

    switch (_phase) {
    case Phase::Starting:
        if (session->CurrentState() != StateGameManager::State::MainMenu || _phaseTime < START_PAUSE_SECONDS)
            return;
        BeginLevel();
        // Recorded before the kick, while the clock is still 0 and the bottle has not left its
        // starting place.
        RecordTap(false);
        session->PlayStart();  // kicks at once when the bottle may jump
        return;
    case Phase::Result:
        if (_phaseTime < RESULT_PAUSE_SECONDS) return;
        if (_results.back().won)
            session->NextRoom();
        else
            session->RoomRestart();
        _phase = Phase::Starting;
        _phaseTime = 0.0f;
        return;
    case Phase::Playing:
        break;
    }

    // A result counts only once the room has been running, so the last level's is not read again.
    const GameController* controller = GameController::Instance();
    const bool running = controller && controller->CurrentState() == GameController::State::Run;
    _sawRun = _sawRun || running;
    const bool finished = _sawRun && controller && controller->CurrentState() == GameController::State::Finish;
    // The win is tested first, so a bottle that dies or a time cap that passes in the same frame
    // does not turn it into a loss.
    if (finished && controller->IsWon()) {
        EndLevel(true);
        return;
    }
    if (finished || bottle->CurrentState() == PlayerBottleManager::State::Died ||
        _phaseTime > LEVEL_TIME_CAP_SECONDS) {
        EndLevel(false);
        return;
    }

    // The tutorial hint stops time until the next tap on the play area.
    if (UITutorial::Active() && controller) {
        // This frame skips the flight tracking below, so a flight started by this tap is counted
        // on a later frame.
        RecordTap(bottle->StillPlaying());
        GameController::Instance()->Backdrop_PointerDown();
        return;
    }

    const bool flying = bottle->StillPlaying();
    if (flying && !_wasFlying) {  // a kick started a flight, ours or the session's first one
        // The old count is the flight's index: the first flight reads route entry 0. A second tap
        // in the air adds no count, because only the change from resting to flying gets here.
        const size_t step = static_cast<size_t>(_kicks++);
        const float second = (_route && step < _route->size()) ? (*_route)[step] : 0.0f;
        _secondTapIn = second > 0.0f ? second : -1.0f;
    }
    _wasFlying = flying;

    if (flying) {
        _restTime = 0.0f;
        if (_secondTapIn >= 0.0f) {
            // The frame that notices the flight already counts. With an entry of 0.03 and frames
            // of 0.02 s the rest goes 0.01, then -0.01, so the tap comes on the second flying
            // frame.
            _secondTapIn -= dtSeconds;
            if (_secondTapIn <= 0.0f) {
                _secondTapIn = -1.0f;
                RecordTap(true);
                bottle->Punch();
            }
        }
        return;
    }
    const engine::Rigidbody* body = bottle->body.Get();
    const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
    // One frame at 1 unit per second or faster starts the wait over, so a slow moment within a
    // bounce is not taken for rest. Without a body the speed reads as zero and the wait runs on.
    _restTime = glm::dot(v, v) < REST_SPEED_SQUARED ? _restTime + dtSeconds : 0.0f;
    if (_restTime >= REST_BEFORE_KICK_SECONDS) {
        _restTime = 0.0f;
        RecordTap(false);
        bottle->Punch();
    }
}

void AutoPlayer::RecordTap(bool inFlight) {
    ++_current.taps;
    Tap tap;
    tap.seconds = _phaseTime;
    tap.inFlight = inFlight;
    // Before a kick _kicks is already the index of the coming flight; once the flight is noticed
    // it is one higher. For the third flight both 2 and 3 - 1 give 2. The max covers a tap in the
    // air before any flight was counted.
    tap.flight = inFlight ? std::max(0, _kicks - 1) : _kicks;
    if (PlayerBottleManager* bottle = PlayerBottleManager::Instance()) tap.position = bottle->transform().Position();
    _taps.push_back(tap);
}

std::string AutoPlayer::ResultLine(const LevelResult& r) {
    return fmt::format("level {} {} {} taps {} seconds {:.2f}", r.progressLevel, r.roomType,
                       r.won ? "won" : "lost", r.taps, r.seconds);
}

std::string AutoPlayer::SummaryJson() const {
    int won = 0, taps = 0;
    float seconds = 0.0f;
    for (auto& r : _results) {
        won += r.won ? 1 : 0;
        taps += r.taps;
        seconds += r.seconds;
    }
    nlohmann::json j;
    j["levels"] = _results.size();
    j["won"] = won;
    j["lost"] = static_cast<int>(_results.size()) - won;
    j["taps"] = taps;
    // The float is widened to double in the JSON, so a sum of 9.4 is written with a long tail of
    // digits.
    j["seconds"] = seconds;
    return j.dump();
}

}  // namespace game
