#pragma once
// The self-playing bot of the headless program: plays a number of levels from the saved progress
// in the running game scene, kicking with each room's recorded route (a composite level joins its
// pieces' routes; without one it kicks whenever the bottle has come to rest), and moves on by
// itself after a win (NextRoom) or a loss (RoomRestart). Driven once before every frame by the host; main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AutoPlayer {
public:
    /// Game seconds a level may last before it is ended as a loss.
    static constexpr float LEVEL_TIME_CAP_SECONDS = 60.0f;
    /// Game seconds the bottle must stay at rest before the next kick.
    static constexpr float REST_BEFORE_KICK_SECONDS = 0.3f;
    /// Game seconds shown after a result before the bot moves on.
    static constexpr float RESULT_PAUSE_SECONDS = 1.0f;

    /// Per room template path ("rooms/Bethroom_1.json"): one entry per kick, the seconds after
    /// the kick of a second tap in the same flight (0: none).
    using Routes = std::map<std::string, std::vector<float>, std::less<>>;

    struct LevelResult {
        int progressLevel = 0;
        std::string roomType;
        bool won = false;
        int taps = 0;
        float seconds = 0.0f;  // game time from the level's start to its result
    };

    /// levels >= 0: how many levels to play.
    AutoPlayer(int levels, Routes routes);

    /// Reads the routes file text (a JSON object of path -> list of seconds); a malformed text
    /// gives no routes and a log line.
    static Routes ParseRoutes(std::string_view json);

    /// Call once before every frame; dtSeconds is the game time of the previous frame.
    void BeforeFrame(float dtSeconds);
    bool Done() const { return static_cast<int>(_results.size()) >= _levels; }
    const std::vector<LevelResult>& Results() const { return _results; }
    /// One line for a finished level: "level 3 Bethroom won taps 7 seconds 9.4".
    static std::string ResultLine(const LevelResult& r);
    /// {"levels": N, "won": W, "lost": L, "taps": T, "seconds": S}
    std::string SummaryJson() const;

private:
    enum class Phase { Starting, Playing, Result };

    void BeginLevel();
    void EndLevel(bool won);
    const std::vector<float>* CurrentRoute();

    int _levels;
    Routes _routes;
    std::vector<LevelResult> _results;
    Phase _phase = Phase::Starting;
    LevelResult _current;
    const std::vector<float>* _route = nullptr;
    std::vector<float> _joined;  // the route of a composite level
    float _phaseTime = 0.0f;
    float _restTime = 0.0f;
    float _secondTapIn = -1.0f;  // game seconds until the planned second tap; < 0: none
    int _kicks = 0;
    bool _wasFlying = false;
    bool _sawRun = false;  // the room's controller has been running since this level began
};

}  // namespace game
