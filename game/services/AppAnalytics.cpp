/*
 * Builds the parameter list for a level's start or end and sends it as one analytics event.
 * LevelStart counts the session, resets the continue counter and stamps startTime; LevelResult
 * measures against that stamp, so it belongs after LevelStart. Both fill the shared list p and
 * pass it on through Send.
 */
#include "game/services/AppAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/GameData.h"
#include "game/data/PlusOneClamped.h"
#include "platform/analytics/AnalyticsServices.h"

#include <cmath>

namespace game {

using NSGameData::GameData;

namespace {
// Counts from the last level load, so a difference of two readings makes sense only within one
// load.
float GameClock() {
    return float(engine::Time::timeSinceLevelLoad());
}

std::string Describe(const platform::AnalyticsValue& v) {
    return std::visit(
        [](auto&& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return x;
            else
                return fmt::format("{}", x);
        },
        v);
}
}  // namespace

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int AppAnalytics::RoundHalfToEven(double seconds) {
    return int(std::nearbyint(seconds));
}

std::string AppAnalytics::LevelName() {
    GameData& data = GameData::Instance();
    std::string name(ROOM_TYPES.Name(data.LastRoomType()));
    // std::tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The number is one above the stored progress: a progress of 4 ends the name in "_5".
    return name + "_" + std::to_string(PlusOneClamped(data.GetRoomProgress(data.LastRoomType())));
}

// Sends whatever p holds and leaves it filled, so a caller must clear p before adding its own
// values.
void AppAnalytics::Send(std::string_view event) {
    platform::AnalyticsService& levels = platform::AnalyticsServices::Levels();
    levels.SendEvent(event, p);
    levels.Flush();
    engine::Log::Info("{}", event);
    for (auto& [key, value] : p) engine::Log::Info("{}: {}", key, Describe(value));
}

void AppAnalytics::LevelStart() {
    GameData& data = GameData::Instance();
    data.allTimePlayedSessions = PlusOneClamped(data.allTimePlayedSessions);
    _continue = 0;
    const int level = PlusOneClamped(data.ProgressLvl());
    p.clear();
    p.emplace_back("level_name", LevelName());
    p.emplace_back("level_number", std::to_string(level));
    p.emplace_back("level_random", std::string(level >= 500 ? "1" : "0"));
    // Keeps the count from falling below the level: with 3 sessions and level 10, level_count
    // becomes 10, and that value stays in the game data.
    if (data.allTimePlayedSessions < level) data.allTimePlayedSessions = level;
    p.emplace_back("level_count", int64_t(data.allTimePlayedSessions));
    Send("level_start");
    // Stamped after the send, so the time spent sending isn't counted as playing time.
    startTime = GameClock();
}

void AppAnalytics::LevelFinish() {
    LevelResult(true);
}
void AppAnalytics::LevelFailed() {
    LevelResult(false);
}

void AppAnalytics::LevelResult(bool won) {
    GameData& data = GameData::Instance();
    const int time = RoundHalfToEven(double(GameClock()) - double(startTime));
    const int level = PlusOneClamped(data.ProgressLvl());
    // Without a progress source the event reports 0.
    const float progress = progressSource ? progressSource() : 0.0f;
    p.clear();
    p.emplace_back("level_number", std::to_string(level));
    p.emplace_back("level_name", LevelName());
    p.emplace_back("level_count", int64_t(data.allTimePlayedSessions));
    p.emplace_back("level_random", std::string(level >= 500 ? "1" : "0"));
    p.emplace_back("result", std::string(won ? "win" : "lose"));
    p.emplace_back("time", std::to_string(time));
    // Cut, not rounded: 0.999 gives 99, so an unfinished level isn't reported as 100.
    p.emplace_back("progress", std::to_string(int(std::trunc(double(progress) * 100.0))));
    p.emplace_back("continue", std::to_string(_continue));
    Send("level_finish");
}

void AppAnalytics::VideoAdsAvailable(AdType, std::string_view, std::string_view) {}
void AppAnalytics::VideoAdsStarted(AdType, std::string_view, std::string_view) {}
void AppAnalytics::VideoAdsWatch(AdType, std::string_view, std::string_view) {}
void AppAnalytics::LogSkinUnlock(std::string_view, std::string_view, std::string_view) {}
void AppAnalytics::RateUs(std::string_view, int) {}
void AppAnalytics::InstagramClicked() {}
void AppAnalytics::ABGroupSend(std::string_view, std::string_view) {}

}  // namespace game
