/*
 * Plays the game unattended: on every frame before the UI runs, it reads the state of the session,
 * the bottle and the top screen, and injects the tap a player would make. BeforeFrame drives it
 * through three phases: Starting waits in the main menu, Playing kicks the bottle along a route of
 * timed taps, and Result works through the end screens and returns to Starting, or to Playing
 * after a second chance. The phases share _current, the result being built, and _phaseTime, which
 * restarts at each change of phase. BeginLevel has to run before a level's first tap, since it
 * clears what taps are recorded into. Once a result is final it is copied to _results, from which
 * the summary is made.
 */
#include "game/bot/AutoPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "engine/window/Input.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/RoomType.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"
#include "game/services/AdsController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UITutorial.h"
#include "game/ui/consent/UiScreenHello.h"
#include "game/ui/consent/WarningHello.h"
#include "game/ui/results/UiScreenFail.h"
#include "game/ui/results/UiScreenLevelDone.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace game {

namespace {

// Compared with dot(v, v), which saves a square root; a limit of 1 here means a speed below 1 unit
// per second.
constexpr float REST_SPEED_SQUARED = 1.0f;  // world units² / s²

// An empty reference, or an object without a rectangle, gives null. Press takes that as nothing to
// tap and calls its direct action at once.
template <typename C>
const engine::ui::RectTransform* RectOf(const engine::Ref<C>& widget) {
    const C* c = widget.Get();
    return c ? c->gameObject().template GetComponent<engine::ui::RectTransform>() : nullptr;
}

bool Visible(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

AutoPlayer::AutoPlayer(int levels, Routes routes) : AutoPlayer(levels, std::move(routes), Options{}) {}

// A negative level count becomes 0. The random sequence depends only on the seed in the options,
// so the same seed and the same order of draws give the same choices.
AutoPlayer::AutoPlayer(int levels, Routes routes, Options options)
    : _levels(std::max(0, levels)),
      _routes(std::move(routes)),
      _options(options),
      _rng(options.seed ^ 0x5eedb07ull) {
    // Shares are compared with Draw(), which covers 0 to 1, so they are held to that range. At
    // exactly 0 the callers skip the draw, which leaves the random sequence where it was.
    _options.secondChanceShare = std::clamp(_options.secondChanceShare, 0.0f, 1.0f);
    _options.fumbleShare = std::clamp(_options.fumbleShare, 0.0f, 1.0f);
}

// Each call advances _rng, so an added or removed call shifts every later choice of a seeded run,
// for fumbles and second chances alike.
float AutoPlayer::Draw() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng);
}

// Turns a JSON object of path to array of numbers into routes. Bad JSON gives a warning and no
// routes instead of an exception, because parse is called with exceptions off and returns a
// discarded value.
AutoPlayer::Routes AutoPlayer::ParseRoutes(std::string_view json) {
    Routes routes;
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("AutoPlayer: the routes file is not a JSON object; playing without routes");
        return routes;
    }
    for (auto& [path, list] : doc.items()) {
        if (!list.is_array()) continue;
        // An empty array still makes an entry: a route that is found but holds no second taps or
        // waits, which RouteFor tells apart from no route.
        std::vector<float>& r = routes[path];
        // An entry that is not a number becomes 0 instead of being dropped, because the position
        // in the list is the flight number and the later entries must keep theirs.
        for (auto& v : list) r.push_back(v.is_number() ? v.get<float>() : 0.0f);
    }
    return routes;
}

// One route entry packs two values: the fraction is the delay of the second tap in seconds, the
// whole part a wait before the kick. 2.35 means a second tap 0.35 s into the flight; 0.6 gives
// 0.6; 3.0 and negative entries give 0, which means no second tap.
float AutoPlayer::SecondTapOf(float entry) {
    return entry >= 1.0f ? entry - std::floor(entry) : std::max(0.0f, entry);
}

// The whole part of the same entry, in units of ROUTE_WAIT_SECONDS: 2.35 waits two units before
// the kick, and anything below 1 adds no wait.
float AutoPlayer::WaitOf(float entry) {
    return entry >= 1.0f ? std::floor(entry) * ROUTE_WAIT_SECONDS : 0.0f;
}

// Builds the key under which the routes file lists a composite level: entry 3 gives "catalog:3:"
// followed by the room type's name. The file has to spell it exactly this way, as RouteFor looks
// it up by exact match.
std::string AutoPlayer::CatalogRouteKey(int entry, RoomType type) {
    return fmt::format("catalog:{}:{}", entry, ROOM_TYPES.Name(type));
}

// Finds the route of the level about to be played from the saved room type and the progress within
// that type. Composite levels are looked up by catalogue entry and then by their pieces, regular
// ones by the path of their template. No match gives nullopt, and the bot then just kicks whenever
// the bottle rests.
std::optional<std::vector<float>> AutoPlayer::RouteFor(const Routes& routes, LevelsControl& levels) {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    const RoomType type = data.LastRoomType();
    const int progress = std::max(0, data.GetRoomProgress(type));
    if (levels.CurrentSceneType != LevelsControl::SceneType::Regular) {
        const int entry = LevelsControl::CompositeIndex(progress, levels.RandomLevelsCount());
        if (auto it = routes.find(CatalogRouteKey(entry, type)); it != routes.end()) return it->second;
        // Else the pieces' routes one after the other, the pieces named after their templates.
        std::vector<float> joined;
        // Keeps "no piece has a route" apart from "the pieces' routes are empty", which the joined
        // list alone could not show.
        bool any = false;
        for (auto& room : levels.Rooms) {
            if (!room) continue;
            auto it = routes.find("rooms/composite/" + room->gameObject().name + ".json");
            if (it == routes.end()) continue;
            any = true;
            joined.insert(joined.end(), it->second.begin(), it->second.end());
        }
        if (!any) return std::nullopt;
        return joined;
    }
    // Counts only rooms of the wanted type, so progress 2 picks the third room of that type
    // wherever it stands in the list. A progress past the last such room falls out of the loop to
    // nullopt.
    int index = 0;
    for (auto& room : levels.roomsPrefabs) {
        if (levels.TemplateRoomType(room) != type) continue;
        if (index++ != progress) continue;
        auto it = routes.find(room.Path());
        // The room's path is tried as it stands and then with ".json" added, so the keys in the
        // routes file may match either form.
        if (it == routes.end()) it = routes.find(room.Path() + ".json");
        if (it == routes.end()) return std::nullopt;
        return it->second;
    }
    return std::nullopt;
}

// Resets everything kept per level and picks its route. The progress level and room type are
// stored now, at the start, because the saved data may have moved on by the time the result is
// written.
void AutoPlayer::BeginLevel() {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    _current = LevelResult{};
    _current.progressLevel = data.ProgressLvl();
    _current.roomType = std::string(ROOM_TYPES.Name(data.LastRoomType()));
    // A fixed route wins over the routes file, which is asked only when none is set.
    _route = _fixedRoute;
    if (!_route)
        if (LevelsControl* levels = LevelsControl::Instance()) _route = RouteFor(_routes, *levels);
    _taps.clear();
    _restKicks.clear();
    _kicks = 0;
    _routeStep = 0;
    // Drawn once per level, so a fumbling level fumbles throughout, until a second chance is
    // taken.
    _fumbling = _options.fumbleShare > 0.0f && Draw() < _options.fumbleShare;
    _restTime = 0.0f;
    // Negative means that no second tap is pending.
    _secondTapIn = -1.0f;
    _wasFlying = false;
    _sawRun = false;
    _phase = Phase::Playing;
    _phaseTime = 0.0f;
}

// Closes the attempt and clears the flags that ResultFrame uses to act once per result. The time
// cap and the bottle's death come here as losses too.
void AutoPlayer::EndLevel(bool won) {
    _current.won = won;
    // Added, not assigned, because Resume restarts _phaseTime: 20 s before a second chance and 15
    // s after it make 35. The flights are assigned, since _kicks keeps counting through a Resume.
    _current.seconds += _phaseTime;
    _current.flights = _kicks;
    _resultRecorded = false;
    _sawScreen = false;
    _chanceDrawn = false;
    _continuePressed = false;
    _declineCounted = false;
    // Forgets the last pressed widget, so the first press on the result screen is a fresh tap and
    // not a retry.
    _pressKey = nullptr;
    // A win is final at once; a loss only once no second chance is taken.
    if (won) RecordResult();
    _phase = Phase::Result;
    _phaseTime = 0.0f;
}

// Adds the result at most once per EndLevel, so the several paths through ResultFrame can each
// call it without checking first. The copy has to be taken before BeginLevel replaces _current.
void AutoPlayer::RecordResult() {
    if (_resultRecorded) return;
    _resultRecorded = true;
    _results.push_back(_current);
    engine::Log::Info("{}", ResultLine(_current));
}

// Goes back to Playing in the same level after a second chance. The taps, kicks and rest positions
// are kept, so the result covers the whole level and a further revival can still find its place in
// the route.
void AutoPlayer::Resume() {
    ++_current.revived;
    _fumbling = false;
    // Go on with the route from the flight that started where the bottle now stands, if any.
    const PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    const float x = bottle ? bottle->transform().Position().x : 0.0f;
    std::optional<size_t> step;
    // A kick within 0.75 units counts as the same place: with one recorded at x 4.0 for step 3, a
    // bottle now at 4.5 resumes at step 3. When several match, the latest kick wins.
    for (const auto& [kickX, kickStep] : _restKicks)
        if (std::abs(kickX - x) < 0.75f) step = kickStep;
    if (step)
        _routeStep = *step;
    else
        _route.reset();
    engine::Log::Info(
        "autoplay: second chance taken, level {} goes on at x {:.2f}{}", _current.progressLevel, x,
        step ? fmt::format(" with flight {} of its route", *step) : std::string(" tapping at rest"));
    _restTime = 0.0f;
    _secondTapIn = -1.0f;
    _wasFlying = false;
    _sawRun = false;
    _phase = Phase::Playing;
    _phaseTime = 0.0f;
}

// Meant to be called on every frame while the widget should be pressed. The first call for a key
// taps the widget; later calls only add up time, and after PRESS_FALLBACK_SECONDS without progress
// the direct action runs, again after each such interval. The key is compared for identity only,
// and a new key starts over with a tap.
void AutoPlayer::Press(const void* key, const engine::ui::RectTransform* widget,
                       const std::function<void()>& direct) {
    if (key != _pressKey || _pressAge >= PRESS_FALLBACK_SECONDS) {
        // Has to be read before _pressKey is overwritten below, or each press would look like a
        // retry and no tap would be sent.
        const bool retry = key == _pressKey;
        _pressKey = key;
        _pressAge = 0.0f;
        if (widget && !retry) {
            engine::Input::InjectTap(widget->ScreenRect().Center());
            return;
        }
        if (widget)
            engine::Log::Info("autoplay: a tap on '{}' did nothing; pressing it directly",
                              widget->gameObject().name);
        if (direct) direct();
        return;
    }
    _pressAge += _frameDt;
}

// Makes the next press on a consent screen or banner and returns true while one needs handling,
// which holds back the start of a level. It moves at most one step per call, so the screens are
// walked through over several frames.
bool AutoPlayer::HandleConsent() {
    UIController* ui = UIController::Instance();
    UIScreen* top = ui ? ui->TopScreen() : nullptr;
    // A stored answer is the player's: the bot leaves it as it is unless told to accept.
    const bool keepAnswer = NSGameData::GameData::Instance().GDPRShown && !_options.acceptConsent;
    if (auto* hello = dynamic_cast<UiScreenHello*>(top); hello && hello->IsShown()) {
        using Page = UiScreenHello::PageType;
        // Confirms the switches as they stand, without touching them.
        if (keepAnswer && hello->CurrentPage() == Page::Select) {
            Press(hello->selectConfirmButton.Get(), RectOf(hello->selectConfirmButton),
                  [hello] { hello->StartHello(); });
            return true;
        }
        // The way on when a kept answer leads to the warning page; going back, as the accepting
        // path does, would loop between the two pages.
        if (keepAnswer && hello->CurrentPage() == Page::Warning) {
            Press(hello->warningPassButton.Get(), RectOf(hello->warningPassButton),
                  [hello] { hello->WarningPass(); });
            return true;
        }
        switch (hello->CurrentPage()) {
            case Page::Welcome:
                Press(hello->welcomeNextButton.Get(), RectOf(hello->welcomeNextButton),
                      [hello] { hello->DescriptionCanvOn(); });
                break;
            case Page::Description:
                Press(hello->descriptionNextButton.Get(), RectOf(hello->descriptionNextButton),
                      [hello] { hello->SelectCanvOn(); });
                break;
            case Page::Select:
                // Both switches on, then confirm.
                for (engine::ui::Toggle* toggle :
                     {hello->analyticsToggle.Get(), hello->advertisingToggle.Get()})
                    if (toggle && !toggle->isOn) {
                        Press(toggle, toggle->gameObject().GetComponent<engine::ui::RectTransform>(),
                              [toggle] { toggle->SetIsOn(true); });
                        // Returns after one switch, so confirming waits for a later frame in which
                        // both are found on.
                        return true;
                    }
                Press(hello->selectConfirmButton.Get(), RectOf(hello->selectConfirmButton),
                      [hello] { hello->StartHello(); });
                break;
            case Page::Warning:
                // Returns to the page with the switches, where both are turned on before
                // confirming again.
                Press(hello->warningBackButton.Get(), RectOf(hello->warningBackButton),
                      [hello] { hello->SelectCanvOn(); });
                break;
        }
        return true;
    }
    // With an answer to keep, the banner is left alone and false is returned, so the level starts
    // despite it.
    if (WarningHello* banner = WarningHello::Instance(); banner && banner->IsShown() && !keepAnswer) {
        Press(banner, RectOf(banner->bannerButton), [banner] { banner->OnBannerTapped(); });
        return true;
    }
    return false;
}

// Runs one step of the bot and has to be called once per frame, before the UI reads its input.
// Without a session or a bottle it does nothing, and the phase time stands still.
void AutoPlayer::BeforeFrame(float dtSeconds) {
    // Comes before the Done() check, so the tap of the previous frame is still looked at when the
    // run has just ended.
    CheckLastTap();
    if (Done()) return;
    StateGameManager* session = StateGameManager::Instance();
    PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    if (!session || !bottle) return;
    _phaseTime += dtSeconds;
    _frameDt = dtSeconds;

    switch (_phase) {
        case Phase::Starting:
            // The first launch may put the consent screen or its banner over the menu.
            if (HandleConsent()) {
                // Held at 0 while consent is being handled, so START_PAUSE_SECONDS counts from the
                // moment it is out of the way.
                _phaseTime = 0.0f;
                return;
            }
            if (session->CurrentState() != StateGameManager::State::MainMenu ||
                _phaseTime < START_PAUSE_SECONDS)
                return;
            BeginLevel();
            TapPlayArea(false);  // in the main menu the play area starts the level, with a kick
            return;
        case Phase::Result:
            ResultFrame();
            return;
        case Phase::Playing:
            break;
    }

    // A result counts only once the room has been running, so the last level's is not read again.
    const GameController* controller = GameController::Instance();
    const bool running = controller && controller->CurrentState() == GameController::State::Run;
    _sawRun = _sawRun || running;
    const bool finished =
        _sawRun && controller && controller->CurrentState() == GameController::State::Finish;
    if (finished && controller->IsWon()) {
        EndLevel(true);
        return;
    }
    // The cap covers the whole level, including the time before second chances. A level stopped by
    // it may bring up no result screen; the fallback in ResultFrame then moves on.
    if (finished || bottle->CurrentState() == PlayerBottleManager::State::Died ||
        _current.seconds + _phaseTime > LEVEL_TIME_CAP_SECONDS) {
        EndLevel(false);
        return;
    }

    // The tutorial hint stops time until the next tap on the play area.
    if (UITutorial::Active() && controller) {
        TapPlayArea(bottle->StillPlaying());
        return;
    }

    const bool flying = bottle->StillPlaying();
    // Acts on the change from rest to flight, not on the tap. A tap that starts no flight
    // therefore uses up no route entry, and a flight started by other means still does.
    if (flying && !_wasFlying) {  // a kick started a flight, ours or the session's first one
        ++_kicks;
        const size_t step = _routeStep++;
        const float second = (_route && step < _route->size()) ? SecondTapOf((*_route)[step]) : 0.0f;
        // A delay of 0, also used past the end of the route, becomes -1 so that the countdown
        // below does not fire at once.
        _secondTapIn = second > 0.0f ? second : -1.0f;
        // A fumbled flight gets the second tap wrong: one where none is due, none where one is.
        if (_fumbling && bottle->TotalLanded() >= NSGameData::GameData::Instance().TOUCHES_TO_REVIVE)
            _secondTapIn = second > 0.0f ? -1.0f : FUMBLE_SECOND_TAP_SECONDS;
    }
    _wasFlying = flying;

    if (flying) {
        _restTime = 0.0f;
        // The countdown already runs in the frame that noticed the flight: with 0.02 s frames, a
        // delay of 0.05 goes 0.03, 0.01, -0.01 and taps in the third frame.
        if (_secondTapIn >= 0.0f) {
            _secondTapIn -= dtSeconds;
            if (_secondTapIn <= 0.0f) {
                _secondTapIn = -1.0f;
                TapPlayArea(true);
            }
        }
        return;
    }
    // A missing body counts as standing still.
    const engine::Rigidbody* body = bottle->body.Get();
    const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
    // A ride moves the bottle with its platform (its body stays still): it rests once the ride is over.
    const glm::vec3 at = bottle->transform().Position();
    const bool carried = bottle->transform().Parent() && glm::distance(at, _lastBottlePosition) > 1e-4f;
    // Updated only outside flight, so in the first frame after one the distance above can span the
    // whole flight. A bottle that landed on a parent may then start its rest count a frame later.
    _lastBottlePosition = at;
    // The rest has to be unbroken: one frame of movement or riding sets the count back to 0.
    _restTime = glm::dot(v, v) < REST_SPEED_SQUARED && !carried ? _restTime + dtSeconds : 0.0f;
    // _routeStep already points at the next flight, so this is the wait before the coming kick.
    // Past the end of the route there is none.
    const float wait = (_route && _routeStep < _route->size()) ? WaitOf((*_route)[_routeStep]) : 0.0f;
    if (_restTime >= REST_BEFORE_KICK_SECONDS + wait) {
        // Cleared with the tap, so if no flight follows, the next try comes only after another
        // full rest.
        _restTime = 0.0f;
        TapPlayArea(false);
    }
}

// Takes the session from the end of a level to the next start, one decision per frame. The order
// matters: the return to the menu is checked first, then a rewarded video in progress, then the
// screen on top, and the fallback last.
void AutoPlayer::ResultFrame() {
    StateGameManager* session = StateGameManager::Instance();
    const StateGameManager::State state = session->CurrentState();
    // The screens have taken the session on: the next level (or the same again) waits in the menu.
    if (state == StateGameManager::State::MainMenu && (_sawScreen || _resultRecorded)) {
        // Settles a loss whose second chance was not taken; for a win, recorded in EndLevel, it
        // changes nothing.
        RecordResult();
        _phase = Phase::Starting;
        _phaseTime = 0.0f;
        return;
    }
    AdsController* ads = AdsController::Instance();
    if (_continuePressed) {
        // The video paid: the level goes on once its overlay is gone (its end card would take the
        // taps as clicks on the advert).
        if (state == StateGameManager::State::GamePlay) {
            if (!ads->IsRewardedPlaying()) Resume();
            return;
        }
        if (ads->IsRewardedPlaying()) return;  // the video runs to its end in game time
    }
    HandleConsent();

    UIController* ui = UIController::Instance();
    UIScreen* top = ui ? ui->TopScreen() : nullptr;
    if (top && top->IsShown()) {
        if (auto* done = dynamic_cast<UiScreenLevelDone*>(top)) {
            // Remembers that a screen came up, which turns off the fallback and lets the return to
            // the main menu count as the end of this level.
            _sawScreen = true;
            // A loss that gets this screen has no second chance left to wait for, so it is final
            // here.
            if (!_current.won) RecordResult();
            if (done->CanContinue()) {
                // A tap on the screen's own area, away from its buttons (the label that asks for it).
                const engine::ui::RectTransform* area = RectOf(done->tapArea);
                if (const engine::GameObject* label = done->continueLabel.Get(); Visible(label))
                    if (auto* r = label->GetComponent<engine::ui::RectTransform>()) area = r;
                Press(done, area, [done] { done->OnScreenTap(); });
            }
            return;
        }
        if (auto* fail = dynamic_cast<UiScreenFail*>(top)) {
            _sawScreen = true;
            // Drawn once per loss, because this runs on every frame the screen is up. At a share
            // of 0.1, 60 draws in a row would take the chance in about 99.8% of losses.
            if (!_chanceDrawn) {
                _chanceDrawn = true;
                _takeChance = _options.secondChanceShare > 0.0f && Draw() < _options.secondChanceShare;
            }
            // The press has started the video; from the next frame the branch near the top waits
            // for it to pay or end.
            if (_takeChance && ads->IsRewardedPlaying()) {
                _continuePressed = true;
                return;
            }
            // With no video loaded or the offer hidden, this falls through to declining, so the
            // bot does not wait for an advert.
            if (_takeChance && !_continuePressed && ads->IsRewardedLoaded() &&
                Visible(fail->secondChanceRoot.Get())) {
                Press(fail, RectOf(fail->continueBtn), [fail] { fail->OnContinueClick(); });
                return;
            }
            if (_continuePressed && !ads->IsRewardedPlaying()) {
                // The video ended without paying: the countdown goes on; decline.
                _continuePressed = false;
                // Without this the bot would press the offer again on the next frame one was
                // available.
                _takeChance = false;
            }
            if (fail->IsDeclineShown()) {
                // Press is repeated over several frames, so the refusal is counted only on the
                // first.
                if (!_declineCounted) {
                    _declineCounted = true;
                    ++_current.declined;
                }
                Press(fail->noThanksBtn.Get(), RectOf(fail->noThanksBtn),
                      [fail] { fail->OnBtnRegretClick(); });
            }
            return;
        }
    }
    // The fallback is only for a result with no screen at all; once one was seen, the bot stays
    // with the screens however long they take.
    if (_sawScreen || _phaseTime < RESULT_FALLBACK_SECONDS) return;
    // No result screen came: move on as the screens would have.
    engine::Log::Info("autoplay: no result screen {:.1f} s after level {} was {}; moving on without one",
                      _phaseTime, _current.progressLevel, _current.won ? "won" : "lost");
    RecordResult();
    if (_current.won)
        session->NextRoom();
    else
        session->RoomRestart();
    _phase = Phase::Starting;
    _phaseTime = 0.0f;
}

// Hooks the bot into the frame loop. Both callbacks hold this, so the bot has to outlive the
// loop's use of them. Frame 0 passes no time and later frames pass the fixed virtual step, so the
// bot's waits follow game time and not the clock.
void AutoPlayer::PlayIn(engine::ui::FrameLoop& loop) {
    loop.AddInputStep([this](int64_t frame) {
        BeforeFrame(frame == 0 ? 0.0f : static_cast<float>(engine::Time::VIRTUAL_FRAME_SECONDS));
    });
    loop.AddStopCondition([this] { return Done(); });
}

glm::vec2 AutoPlayer::PlayAreaPoint() {
    const GameController* controller = GameController::Instance();
    const engine::ui::BackgroundTap* area = controller ? controller->backdrop.Get() : nullptr;
    if (area)
        if (auto* rect = area->gameObject().GetComponent<engine::ui::RectTransform>())
            return rect->ScreenRect().Center();
    // Without a rectangle of its own the play area stretches over the whole screen.
    return glm::vec2(engine::ui::UiScreen::Size()) * 0.5f;
}

// Records the tap first, with the bottle's position at this moment, and then injects it. The
// caller says whether it is a second tap in flight or a kick from rest.
void AutoPlayer::TapPlayArea(bool inFlight) {
    RecordTap(inFlight);
    const glm::vec2 at = PlayAreaPoint();
    engine::Input::InjectTap(at);
    // Where it landed is read back from the UI's own press next frame: a raycast here would
    // find the same object (nothing changes in between) at the cost of a walk over every widget.
    engine::ui::UiModule* ui = engine::ui::UiModule::Instance();
    // Keeps the press count from before the tap, so CheckLastTap can tell whether the UI
    // registered a press since.
    _tapCheck = ui ? std::optional<TapCheck>(TapCheck{at, ui->PressCount()}) : std::nullopt;
}

// Logs a tap that landed on something other than the play area; it neither repeats nor corrects
// it. An unchanged press count means there is no new press to compare.
void AutoPlayer::CheckLastTap() {
    if (!_tapCheck) return;
    // Takes the check out as it reads it, so each tap is examined once.
    const TapCheck check = *std::exchange(_tapCheck, std::nullopt);
    engine::ui::UiModule* ui = engine::ui::UiModule::Instance();
    const GameController* controller = GameController::Instance();
    const engine::ui::BackgroundTap* area = controller ? controller->backdrop.Get() : nullptr;
    if (!ui || !area || ui->PressCount() == check.pressesBefore) return;
    const engine::GameObject* hit = ui->LastPressTarget();
    if (hit != &area->gameObject())
        engine::Log::Info("autoplay: the tap at ({:.0f}, {:.0f}) lands on '{}', not on the play area",
                          check.at.x, check.at.y, hit ? hit->name : std::string("nothing"));
}

void AutoPlayer::RecordTap(bool inFlight) {
    ++_current.taps;
    Tap tap;
    tap.seconds = _phaseTime;
    tap.inFlight = inFlight;
    // Flights count from 0. After the third kick _kicks is 3: a tap in the air belongs to flight
    // 2, while a kick from rest will start flight 3.
    tap.flight = inFlight ? std::max(0, _kicks - 1) : _kicks;
    if (PlayerBottleManager* bottle = PlayerBottleManager::Instance())
        tap.position = bottle->transform().Position();
    _taps.push_back(tap);
    // Ties the place of the kick to its route step, which is what Resume searches after a second
    // chance.
    if (!inFlight) _restKicks.emplace_back(tap.position.x, _routeStep);
}

// Builds one line of the form "level 4 <room type> won taps 7 seconds 12.35", with " revived 1"
// added only when a second chance was taken.
std::string AutoPlayer::ResultLine(const LevelResult& r) {
    std::string line = fmt::format("level {} {} {} taps {} seconds {:.2f}", r.progressLevel, r.roomType,
                                   r.won ? "won" : "lost", r.taps, r.seconds);
    if (r.revived > 0) line += fmt::format(" revived {}", r.revived);
    return line;
}

// Totals the recorded results only; a level still being played is not in them. The JSON library
// sorts the keys, so the text comes out in alphabetical order and not in the order set below.
std::string AutoPlayer::SummaryJson() const {
    int won = 0, taps = 0, revived = 0, declined = 0;
    float seconds = 0.0f;
    for (auto& r : _results) {
        won += r.won ? 1 : 0;
        revived += r.revived;
        declined += r.declined;
        taps += r.taps;
        seconds += r.seconds;
    }
    nlohmann::json j;
    j["levels"] = _results.size();
    j["won"] = won;
    j["lost"] = static_cast<int>(_results.size()) - won;
    j["taps"] = taps;
    j["seconds"] = seconds;
    j["revived"] = revived;
    j["declined"] = declined;
    return j.dump();
}

}  // namespace game
