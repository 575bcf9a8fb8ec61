/*
 * Keeps a short record of the ad network's rewarded-video callbacks and turns it, with the
 * network's live status, into text for the debug panel. Open subscribes one listener per event,
 * and each formats a line and passes it to Record. State and LoadedVideo query the network anew on
 * each call, so no status is stored here. AddTo can run before Open: its entries show a
 * placeholder until _open is set.
 */
#include "game/ui/debug/MediationDebugger.h"

#include "engine/ui/DebugOptions.h"
#include "game/services/AdsController.h"
#include "platform/ads/HouseAdNetwork.h"

#include <fmt/format.h>

namespace game {

namespace {

using platform::ads::HouseAdNetwork;

const char* VideoStateName(HouseAdNetwork::EVideoState s) {
    switch (s) {
        case HouseAdNetwork::EVideoState::None:
            return "nothing on screen";
        case HouseAdNetwork::EVideoState::AwaitingSurface:
            return "waiting for the overlay";
        case HouseAdNetwork::EVideoState::Playing:
            return "playing";
        case HouseAdNetwork::EVideoState::EndCard:
            return "end card";
    }
    return "?";
}

// Adds a listener to `event` that records a line, and keeps how to remove it.
template <typename... Args, typename Fn>
void Listen(engine::Event<Args...>& event, std::vector<std::function<void()>>& unsubscribe, Fn&& line) {
    // The id returned by Add is the handle for removal. The closure below holds the event by
    // reference, so the event must still exist when ResetForTests runs it.
    const engine::ListenerId id = event.Add(std::forward<Fn>(line));
    unsubscribe.push_back([&event, id] { event.Remove(id); });
}

}  // namespace

MediationDebugger& MediationDebugger::Get() {
    static MediationDebugger debugger;
    return debugger;
}

void MediationDebugger::Open() {
    HouseAdNetwork& n = HouseAdNetwork::Get();
    // The _open test stops a second call from subscribing again, which would record each callback
    // twice. Returning before _open is set lets a later call succeed once the network has started.
    if (!n.IsInitialized() || _open) return;
    _open = true;
    auto& u = _unsubscribe;
    Listen(n.RewardedLoaded, u, [this](const std::string& unit) { Record("RewardedLoaded " + unit); });
    Listen(n.RewardedLoadFailed, u, [this](const std::string& unit, int code) {
        Record(fmt::format("RewardedLoadFailed {} ({})", unit, code));
    });
    Listen(n.RewardedDisplayed, u, [this](const std::string& unit) { Record("RewardedDisplayed " + unit); });
    Listen(n.RewardedDisplayFailed, u, [this](const std::string& unit, int code) {
        Record(fmt::format("RewardedDisplayFailed {} ({})", unit, code));
    });
    Listen(n.RewardedClicked, u, [this](const std::string& unit) { Record("RewardedClicked " + unit); });
    Listen(n.RewardedHidden, u, [this](const std::string& unit) { Record("RewardedHidden " + unit); });
    Listen(n.RewardedReceivedReward, u,
           [this](const std::string& unit, const std::string& label, int amount) {
               Record(fmt::format("RewardedReceivedReward {} {} x{}", unit, label, amount));
           });
    Listen(n.RewardedRevenuePaid, u, [this](const std::string& unit, const platform::ads::AdInfo&) {
        Record("RewardedRevenuePaid " + unit);
    });
}

void MediationDebugger::Record(std::string line) {
    _callbacks.push_front(std::move(line));
    // One line is added per call, so dropping one is enough: the ninth pushes out the oldest of
    // eight.
    if (_callbacks.size() > KEPT_CALLBACKS) _callbacks.pop_back();
}

std::string MediationDebugger::State() const {
    const HouseAdNetwork& n = HouseAdNetwork::Get();
    if (!n.IsInitialized()) return "not started";
    // The consent has three outcomes: an empty value reads as unknown, which is not the same as
    // refused.
    const auto consent = n.HasUserConsent();
    return fmt::format("initialised, consent {}, country {}",
                       consent ? (*consent ? "given" : "refused") : "unknown", n.Configuration().countryCode);
}

std::string MediationDebugger::LoadedVideo() const {
    const HouseAdNetwork& n = HouseAdNetwork::Get();
    const std::string unit = AdsController::RewardedAdUnit();
    std::string text = fmt::format("{}: {}", unit, n.IsRewardedAdReady(unit) ? "ready" : "not ready");
    // The creative index counts from zero, so index 0 is printed as advert 1; with nothing on
    // screen this part is left out.
    if (n.VideoState() != HouseAdNetwork::EVideoState::None)
        text += fmt::format(", advert {} {} ({:.1f} s left)", n.VideoCreativeIndex() + 1,
                            VideoStateName(n.VideoState()), n.VideoSecondsLeft());
    return text;
}

std::string MediationDebugger::LastCallbacks() const {
    if (_callbacks.empty()) return "none yet";
    std::string text;
    for (const std::string& c : _callbacks) text += (text.empty() ? "" : "\n") + c;
    return text;
}

void MediationDebugger::AddTo(engine::ui::DebugOptions& options, const std::string& category) {
    // Wraps a reader so that the panel gets current text at every read, and tests _open at that
    // moment, not when the entry is added.
    auto shown = [this](std::string (MediationDebugger::*read)() const) {
        return [this, read] { return _open ? (this->*read)() : std::string("(open the debugger)"); };
    };
    options.AddValue("MediationState", category, "State", shown(&MediationDebugger::State));
    options.AddValue("MediationVideo", category, "Loaded video", shown(&MediationDebugger::LoadedVideo));
    options.AddValue("MediationCallbacks", category, "Last callbacks",
                     shown(&MediationDebugger::LastCallbacks));
}

void MediationDebugger::ResetForTests() {
    // The removers must run before the list is cleared, since they hold the only record of the
    // listener ids.
    for (auto& remove : _unsubscribe) remove();
    _unsubscribe.clear();
    _callbacks.clear();
    _open = false;
}

}  // namespace game
