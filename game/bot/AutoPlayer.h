#pragma once
// The self-playing bot of the headless program: plays a number of levels from the saved progress
// in the running game scene, kicking with each level's recorded route (a composite level uses its
// catalog entry's route for the room type when there is one, else joins its pieces' routes; without
// any it kicks whenever the bottle has come to rest), and goes on through the result screens as a
// player would: it taps the level-complete and level-fail screens once they take taps, and on the
// second-chance screen it watches the video in a share of the losses (the level then goes on from
// its revive point, still the same level) or declines. A consent screen or banner in the way is
// accepted with its buttons before play. Every tap is injected into the frame's input as a
// player's would come, so it goes through the UI: screen buttons are tapped at their centre (a
// press that does nothing is made directly a moment later), and every kick, the one that starts
// play from the main menu included, is a tap at PlayAreaPoint() that the play area behind the
// screens hands to the room's controller; a widget that swallows it costs the kick. When no screen
// comes after a result the bot moves on by itself (NextRoom after a win, RoomRestart after a
// loss), with a log line. Driven once before every frame, before the UI reads the frame's input
// (PlayIn); main thread only.

#include "game/data/RoomType.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class FrameLoop;
class RectTransform;
}  // namespace engine::ui

namespace game {

class LevelsControl;
class UIScreen;

class AutoPlayer {
public:
    /// Game seconds a level may last before it is ended as a loss.
    static constexpr float LEVEL_TIME_CAP_SECONDS = 60.0f;
    /// Game seconds the bottle must stay at rest before the next kick.
    static constexpr float REST_BEFORE_KICK_SECONDS = 0.3f;
    /// Game seconds shown after a result before the bot moves on.
    static constexpr float RESULT_PAUSE_SECONDS = 1.0f;
    /// Game seconds in the main menu before the bot starts the level: less than the wait before
    /// the bottle's first hop in place there (1 s after it is placed), so that every level starts
    /// from the bottle standing still where it was placed.
    static constexpr float START_PAUSE_SECONDS = 0.5f;
    /// Game seconds after a result without any result screen before the bot moves on itself.
    static constexpr float RESULT_FALLBACK_SECONDS = 3.0f;
    /// Game seconds a tap on a screen may take to have its effect before the press is made
    /// directly.
    static constexpr float PRESS_FALLBACK_SECONDS = 0.5f;
    /// Seconds after the kick of the badly timed second tap of a fumbled flight.
    static constexpr float FUMBLE_SECOND_TAP_SECONDS = 0.05f;

    /// How the bot decides at the second-chance screen and whether it plays badly on purpose.
    struct Options {
        /// 0..1: the share of offered second chances it takes (when a video is ready).
        float secondChanceShare = 0.0f;
        /// 0..1: the share of levels it fumbles: once the bottle has landed often enough for a
        /// second chance, every flight gets a wrongly timed second tap until the bottle breaks.
        /// A revived level is played properly from there.
        float fumbleShare = 0.0f;
        /// Seeds the bot's own draws (the game's random source is left alone).
        uint64_t seed = 0;
        /// Switches both consents on even when the player's refusal is stored. Without it the
        /// bot keeps a stored answer and only answers a first launch's consent screen.
        bool acceptConsent = false;
    };

    /// Per room template path ("rooms/Bethroom_1.json"), or per catalog entry and room type
    /// (CatalogRouteKey): one entry per kick, the seconds after the kick of a second tap in the
    /// same flight (0: none). Kicks beyond the list have no second tap. An entry of 1 or more also
    /// waits at rest before its kick, ROUTE_WAIT_SECONDS for each whole unit (2.45: wait 0.5 s
    /// longer, then kick with a second tap after 0.45 s), for a moving prop to come round.
    using Routes = std::map<std::string, std::vector<float>, std::less<>>;
    /// Game seconds of extra rest per whole unit of a route entry.
    static constexpr float ROUTE_WAIT_SECONDS = 0.25f;
    /// The second tap's delay of a route entry (0: none) and the extra rest before its kick.
    static float SecondTapOf(float entry);
    static float WaitOf(float entry);

    struct LevelResult {
        int progressLevel = 0;
        std::string roomType;
        bool won = false;
        int taps = 0;
        float seconds = 0.0f;  // game time from the level's start to its result
        int flights = 0;       // kicks from rest (each starts a flight), the start kick included
        int revived = 0;       // second chances taken in the level
        int declined = 0;      // second chances offered and declined
    };

    /// One tap the bot gave during the current (or last) level.
    struct Tap {
        float seconds = 0.0f;  // game time since the level's start (its start kick is at 0)
        int flight = 0;        // index of the flight the tap starts or, when inFlight, kicks again
        bool inFlight = false;
        glm::vec3 position{0.0f};  // the bottle's, world units, as the tap came
    };

    /// levels >= 0: how many levels to play.
    AutoPlayer(int levels, Routes routes);
    AutoPlayer(int levels, Routes routes, Options options);

    /// Reads the routes file text (a JSON object of path -> list of seconds); a malformed text
    /// gives no routes and a log line.
    static Routes ParseRoutes(std::string_view json);

    /// The key of a catalog entry's route for one room type: "catalog:17:Kitchen". An entry is
    /// laid out from different pieces in every room type, so each pair has its own route.
    static std::string CatalogRouteKey(int entry, RoomType type);
    /// The route of the level the builder has built for the saved progress: the prepared room's,
    /// or for a composite level the entry's route for the room type, else its pieces' routes one
    /// after the other. None when nothing fits.
    static std::optional<std::vector<float>> RouteFor(const Routes& routes, LevelsControl& levels);

    /// Every following level kicks with this route instead of the recorded one (the level
    /// checker's trials).
    void UseRoute(std::vector<float> route) { _fixedRoute = std::move(route); }

    /// Call once before every frame, after the frame's input has begun and before the UI reads
    /// it; dtSeconds is the game time of the previous frame.
    void BeforeFrame(float dtSeconds);
    /// Plays in a host's frame loop: BeforeFrame as one of its input steps, with every frame after
    /// the first one virtual frame long for the bot whatever the loop's clock (its routes are
    /// proven on the virtual clock), and the loop stops once Done().
    void PlayIn(engine::ui::FrameLoop& loop);
    /// Where the bot taps to kick, in window pixels: the middle of the play area, the full-screen
    /// tap area behind every screen. The in-game HUD keeps its widgets along the top edge and the
    /// main menu its panels along the top and bottom edges, so the middle is the bottle's, and a
    /// tap there reaches the play area unless something has come over it.
    static glm::vec2 PlayAreaPoint();
    bool Done() const { return static_cast<int>(_results.size()) >= _levels; }
    const std::vector<LevelResult>& Results() const { return _results; }
    /// The taps of the level being played, or of the last one once it has ended.
    const std::vector<Tap>& Taps() const { return _taps; }
    /// The route that level kicks with; none when it taps only at rest.
    const std::optional<std::vector<float>>& Route() const { return _route; }
    /// One line for a finished level: "level 3 Bethroom won taps 7 seconds 9.40", followed by
    /// " revived 1" when second chances were taken.
    static std::string ResultLine(const LevelResult& r);
    /// {"levels": N, "won": W, "lost": L, "taps": T, "seconds": S, "revived": R, "declined": D}
    std::string SummaryJson() const;

private:
    enum class Phase { Starting, Playing, Result };

    void BeginLevel();
    void EndLevel(bool won);
    /// The level's result goes into Results() (once).
    void RecordResult();
    void Resume();
    void ResultFrame();
    /// Accepts a consent screen or banner on top (a stored answer stands unless the options say
    /// to accept); true when one was in the way.
    bool HandleConsent();
    /// Presses a widget: a tap at its centre now, `direct` if the same press is still wanted
    /// PRESS_FALLBACK_SECONDS later (or at once without a widget).
    void Press(const void* key, const engine::ui::RectTransform* widget, const std::function<void()>& direct);
    void RecordTap(bool inFlight);
    /// A tap at PlayAreaPoint() for this frame's input; recorded as a kick from rest or, when
    /// inFlight, as the second tap of a flight.
    void TapPlayArea(bool inFlight);
    /// Logs when the last TapPlayArea's press began on something other than the play area.
    void CheckLastTap();
    float Draw();

    int _levels;
    Routes _routes;
    Options _options;
    std::mt19937_64 _rng;
    std::optional<std::vector<float>> _fixedRoute;
    std::vector<LevelResult> _results;
    std::vector<Tap> _taps;
    Phase _phase = Phase::Starting;
    LevelResult _current;
    std::optional<std::vector<float>> _route;
    float _phaseTime = 0.0f;
    float _restTime = 0.0f;
    glm::vec3 _lastBottlePosition{0.0f};  // a bottle carried by a prop is not at rest
    float _secondTapIn = -1.0f;           // game seconds until the planned second tap; < 0: none
    int _kicks = 0;
    size_t _routeStep = 0;                             // the route's entry for the next flight
    std::vector<std::pair<float, size_t>> _restKicks;  // per kick from rest: the bottle's x, its route entry
    bool _fumbling = false;
    bool _resultRecorded = false;
    bool _sawScreen = false;    // a result screen has shown since the result
    bool _chanceDrawn = false;  // the second chance of this showing has been decided
    bool _takeChance = false;
    bool _continuePressed = false;  // the second chance's video was asked for
    bool _declineCounted = false;
    const void* _pressKey = nullptr;
    float _pressAge = 0.0f;
    float _frameDt = 0.0f;
    bool _wasFlying = false;
    bool _sawRun = false;  // the room's controller has been running since this level began
    struct TapCheck {
        glm::vec2 at{0.0f};
        uint64_t pressesBefore = 0;
    };
    std::optional<TapCheck> _tapCheck;  // a kick tap whose landing is still to be checked
};

}  // namespace game
