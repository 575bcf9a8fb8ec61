/*
 * Runs the life of a rewarded video as timers moved on by Tick: the start of the service, one
 * pending load per unit, and a single video on screen. A finished load makes its unit ready, a
 * show spends that readiness and waits for PresentVideo, and the countdown then leads to the
 * reward and the hiding. Outside the test helpers, state is changed before listeners are told of
 * it, so they may call back in, for example to load again. Whatever an event still needs is copied
 * out first, because such a call can replace _video or the unit's data.
 */
#include "platform/ads/HouseAdNetwork.h"

#include "engine/core/Log.h"
#include "platform/Deployment.h"
#include "platform/network/NetworkReachability.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform::ads {

namespace {

// Where a consent dialog is required: the European Economic Area, the United Kingdom and
// Switzerland.
constexpr std::array<std::string_view, 32> CONSENT_COUNTRIES = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast matters: toupper is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsCountryCode(std::string_view s) {
    // The size is tested first, so both characters exist when they are read. Only the form is
    // checked: "zz" passes as well.
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
           std::isalpha(static_cast<unsigned char>(s[1]));
}

// "de_DE.UTF-8@euro" -> "DE"; "C", "POSIX" or "en" -> "".
std::string CountryOfLocale(std::string_view locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view rest = locale.substr(underscore + 1);
    // Without a suffix find_first_of gives npos and the whole rest is kept. A region such as "419"
    // in "es_419" is not two letters and ends as no country.
    rest = rest.substr(0, rest.find_first_of(".@"));
    return IsCountryCode(rest) ? Upper(rest) : std::string{};
}

std::string LocaleFromEnvironment() {
    // This is the POSIX order of precedence for messages, and a variable set to empty text counts
    // as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

HouseAdNetwork& HouseAdNetwork::Get() {
    static HouseAdNetwork network;
    return network;
}

// The country is settled before the consent state, whose fallback reads it. With both settings
// empty, "de_DE.UTF-8" gives "DE" and Applies, "en_US.UTF-8" gives "US" and DoesNotApply, and "C"
// gives no country and Applies. An explicit "unknown" is an answer of its own and does not fall
// back to the country.
SdkConfiguration HouseAdNetwork::ConfigurationFor(std::string_view consentSetting,
                                                  std::string_view countrySetting, std::string_view locale) {
    SdkConfiguration config;
    if (IsCountryCode(countrySetting))
        config.countryCode = Upper(countrySetting);
    else {
        // An empty setting is the normal way to ask for the locale, so only a wrong one such as
        // "DEU" is logged.
        if (!countrySetting.empty())
            engine::Log::Warning("deployment: {} '{}' is not a two-letter country code; the locale's is used",
                                 COUNTRY_CODE_NAME, countrySetting);
        config.countryCode = CountryOfLocale(locale);
    }
    const std::string consent = Lower(consentSetting);
    if (consent == "applies")
        config.consentDialogState = EConsentDialogState::Applies;
    else if (consent == "does_not_apply")
        config.consentDialogState = EConsentDialogState::DoesNotApply;
    else if (consent == "unknown")
        config.consentDialogState = EConsentDialogState::Unknown;
    else {
        if (!consent.empty())
            engine::Log::Warning(
                "deployment: {} '{}' is none of applies, does_not_apply, unknown; the country decides",
                CONSENT_STATE_NAME, consentSetting);
        // Where the country cannot be told, ask: the player sees the consent screen.
        if (config.countryCode.empty())
            config.consentDialogState = EConsentDialogState::Applies;
        else if (std::find(CONSENT_COUNTRIES.begin(), CONSENT_COUNTRIES.end(), config.countryCode) !=
                 CONSENT_COUNTRIES.end())
            config.consentDialogState = EConsentDialogState::Applies;
        else
            config.consentDialogState = EConsentDialogState::DoesNotApply;
    }
    return config;
}

void HouseAdNetwork::InitializeSdk() {
    // A set _startLeft means that a start is under way. A start that was configured never to
    // happen sets neither value, so a later call works the configuration out again.
    if (_initialized || _startLeft) return;
    const Deployment& d = Deployment::Current();
    _configuration =
        ConfigurationFor(d.Get(CONSENT_STATE_NAME), d.Get(COUNTRY_CODE_NAME), LocaleFromEnvironment());
    if (_behaviour.startSeconds < 0.0) {
        engine::Log::Info("house ads: the service does not start (as configured)");
        return;
    }
    // Even with 0 seconds the start completes in the next Tick, not here, so the caller can still
    // add its listener after this call.
    _startLeft = _behaviour.startSeconds;
}

bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
    auto it = _units.find(adUnit);
    // find is used because operator[] would create the unit, which a const query cannot do.
    return _initialized && it != _units.end() && it->second.ready;
}

void HouseAdNetwork::LoadRewardedAd(const std::string& adUnit) {
    Unit& unit = _units[adUnit];
    if (unit.ready || unit.loadLeft) return;
    // A load may be asked for before the service has started; it is judged when its time is up.
    // Zero seconds still means an answer from a later Tick, never from inside this call.
    unit.loadLeft = std::max(0.0, _behaviour.loadSeconds);
}

void HouseAdNetwork::AnswerLoad(const std::string& adUnit, Unit& unit) {
    // Cleared before any event: a listener that asks for a new load from RewardedLoadFailed would
    // otherwise be turned away as if one were still pending.
    unit.loadLeft.reset();
    int error = 0;
    if (!_initialized)
        error = ERROR_NOT_INITIALIZED;
    else if (!NetworkReachability::IsReachable())
        error = ERROR_NO_NETWORK;
    else if (_behaviour.failLoads != 0) {
        // With failLoads at 2, two loads fail (2, 1, 0) and the third succeeds; -1 is never
        // counted down. Loads that fail for an earlier reason do not use up the count.
        if (_behaviour.failLoads > 0) --_behaviour.failLoads;
        error = ERROR_NO_FILL;
    }
    if (error != 0) {
        RewardedLoadFailed.Invoke(adUnit, error);
        return;
    }
    unit.ready = true;
    RewardedLoaded.Invoke(adUnit);
}

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnit) {
    int error = 0;
    if (!IsRewardedAdReady(adUnit))
        error = ERROR_NOT_READY;
    else if (_behaviour.failDisplays > 0) {
        --_behaviour.failDisplays;
        // The failed show uses up the video, so the unit must be loaded again before the next try.
        _units[adUnit].ready = false;
        error = ERROR_DISPLAY_FAILED;
    }
    if (error != 0) {
        RewardedDisplayFailed.Invoke(adUnit, error);
        return;
    }
    Unit& unit = _units[adUnit];
    // Readiness ends at the show, not at the close, so the next video can load while this one is
    // on screen.
    unit.ready = false;
    _video = Video{};
    _video.state = EVideoState::AwaitingSurface;
    _video.adUnit = adUnit;
    // The count is taken before it is raised, so shows carry the adverts 0, 1, 2, 3 and then 0
    // again.
    _video.creativeIndex = _shownCount++ % CREATIVE_COUNT;
}

AdInfo HouseAdNetwork::GetAdInfo(const std::string& adUnit) const {
    auto it = _units.find(adUnit);
    return it == _units.end() ? AdInfo{} : it->second.lastAd;
}

double HouseAdNetwork::VideoSecondsLeft() const {
    switch (_video.state) {
        case EVideoState::Playing:
            return std::max(0.0, _behaviour.countdownSeconds - _video.elapsed);
        case EVideoState::AwaitingSurface:
            // The countdown has not begun, so the overlay can draw its full length before it
            // presents the video.
            return _behaviour.countdownSeconds;
        default:
            return 0.0;
    }
}

bool HouseAdNetwork::IsCloseOffered() const {
    // With the default settings the button comes 2 seconds into a 5-second countdown. Closing at 3
    // seconds hides the video unrewarded; on the end card the reward has already been raised.
    return _video.state == EVideoState::EndCard ||
           (_video.state == EVideoState::Playing && _video.elapsed >= _behaviour.closeButtonAfterSeconds);
}

void HouseAdNetwork::PresentVideo() {
    if (_video.state != EVideoState::AwaitingSurface) return;
    Display();
}

void HouseAdNetwork::Display() {
    _video.state = EVideoState::Playing;
    _video.elapsed = 0.0;
    const std::string adUnit = _video.adUnit;
    Unit& unit = _units[adUnit];
    unit.lastAd.adUnitIdentifier = adUnit;
    unit.lastAd.networkName = NETWORK_NAME;
    unit.lastAd.creativeIdentifier = "house_" + std::to_string(_video.creativeIndex + 1);
    unit.lastAd.revenue = std::max(0.0, _behaviour.revenuePerVideo);
    ++unit.servedCount;
    // The copy keeps the revenue event true to this display, even if a RewardedDisplayed listener
    // changes the unit.
    const AdInfo info = unit.lastAd;
    RewardedDisplayed.Invoke(adUnit);
    RewardedRevenuePaid.Invoke(adUnit, info);
}

void HouseAdNetwork::ClickVideo() {
    if (_video.state != EVideoState::Playing && _video.state != EVideoState::EndCard) return;
    const std::string adUnit = _video.adUnit;
    RewardedClicked.Invoke(adUnit);
}

void HouseAdNetwork::CloseVideo() {
    if (!IsCloseOffered()) return;
    Hide();
}

void HouseAdNetwork::Hide() {
    const std::string adUnit = _video.adUnit;
    // The video is cleared before the event, so a listener can show the next one without it being
    // wiped here.
    _video = Video{};
    RewardedHidden.Invoke(adUnit);
}

void HouseAdNetwork::EarnRewardAndClose() {
    const std::string adUnit = _video.adUnit;
    if (_behaviour.closeBeforeReward) {
        // In this order there is no end card: the video is gone by the time the reward arrives.
        Hide();
        RewardedReceivedReward.Invoke(adUnit, REWARD_LABEL, REWARD_AMOUNT);
        return;
    }
    // Leaving Playing before the event keeps the reward from being earned twice, also when a
    // listener ends the video itself.
    _video.state = EVideoState::EndCard;
    _video.endCardLeft = std::max(0.0, _behaviour.endCardSeconds);
    RewardedReceivedReward.Invoke(adUnit, REWARD_LABEL, REWARD_AMOUNT);
}

void HouseAdNetwork::Tick(double realSeconds) {
    const double dt = std::max(0.0, realSeconds);
    if (_startLeft) {
        *_startLeft -= dt;
        if (*_startLeft <= 0.0) {
            _startLeft.reset();
            _initialized = true;
            engine::Log::Info("house ads: started (country '{}', consent dialog state {})",
                              _configuration.countryCode, int(_configuration.consentDialogState));
            const SdkConfiguration config = _configuration;
            SdkInitialized.Invoke(config);
        }
    }
    // Due names are collected first, because listeners may add units or clear the map while it is
    // being walked.
    std::vector<std::string> answered;
    for (auto& [name, unit] : _units) {
        if (!unit.loadLeft) continue;
        *unit.loadLeft -= dt;
        if (*unit.loadLeft <= 0.0) answered.push_back(name);
    }
    for (const std::string& name : answered) {
        Unit& unit = _units[name];
        // Checked again, since a listener of an earlier answer may have dropped or restarted this
        // load.
        if (unit.loadLeft && *unit.loadLeft <= 0.0) AnswerLoad(name, unit);
    }
    // The video takes at most one step per Tick and surplus time is not carried over: a 10-second
    // Tick on a 5-second countdown leaves the whole end card to come.
    switch (_video.state) {
        case EVideoState::AwaitingSurface:
            _video.waited += dt;
            if (_video.waited >= _behaviour.surfaceTimeoutSeconds) {
                const std::string adUnit = _video.adUnit;
                _video = Video{};
                engine::Log::Warning("house ads: no surface presented the video; display failed");
                RewardedDisplayFailed.Invoke(adUnit, ERROR_NO_SURFACE);
            }
            break;
        case EVideoState::Playing:
            _video.elapsed += dt;
            if (_video.elapsed >= _behaviour.countdownSeconds) EarnRewardAndClose();
            break;
        case EVideoState::EndCard:
            _video.elapsed += dt;
            _video.endCardLeft -= dt;
            if (_video.endCardLeft <= 0.0) Hide();
            break;
        case EVideoState::None:
            break;
    }
}

void HouseAdNetwork::MarkInitializedForTests(const SdkConfiguration& configuration) {
    _startLeft.reset();
    _initialized = true;
    _configuration = configuration;
}

void HouseAdNetwork::MakeRewardedReadyForTests(const std::string& adUnit) {
    Unit& unit = _units[adUnit];
    unit.loadLeft.reset();
    // Showing also needs a started service, so tests call MarkInitializedForTests as well.
    unit.ready = true;
    RewardedLoaded.Invoke(adUnit);
}

void HouseAdNetwork::DropRewardedForTests(const std::string& adUnit) {
    Unit& unit = _units[adUnit];
    unit.loadLeft.reset();
    unit.ready = false;
}

bool HouseAdNetwork::FailDisplayForTests() {
    if (_video.state != EVideoState::AwaitingSurface) return false;
    const std::string adUnit = _video.adUnit;
    _video = Video{};
    RewardedDisplayFailed.Invoke(adUnit, ERROR_DISPLAY_FAILED);
    return true;
}

bool HouseAdNetwork::EndVideoForTests(EVideoEnd end) {
    if (_video.state == EVideoState::None) return false;
    if (_video.state == EVideoState::AwaitingSurface) Display();
    if (_video.state == EVideoState::None) return true;  // a listener ended it already
    const std::string adUnit = _video.adUnit;
    switch (end) {
        case EVideoEnd::RewardThenClose:
            // On the end card the reward has already been raised, so only a video still playing
            // gives it here.
            if (_video.state == EVideoState::Playing)
                RewardedReceivedReward.Invoke(adUnit, REWARD_LABEL, REWARD_AMOUNT);
            Hide();
            break;
        case EVideoEnd::CloseWithoutReward:
            Hide();
            break;
        case EVideoEnd::CloseThenReward: {
            // Must be read before Hide, which sets the state back to None.
            const bool rewardDue = _video.state == EVideoState::Playing;
            Hide();
            if (rewardDue) RewardedReceivedReward.Invoke(adUnit, REWARD_LABEL, REWARD_AMOUNT);
            break;
        }
    }
    return true;
}

void HouseAdNetwork::ResetForTests() {
    _behaviour = {};
    _sdkKey.clear();
    _initialized = false;
    _startLeft.reset();
    _configuration = {};
    _hasUserConsent.reset();
    _units.clear();
    _video = Video{};
    // The next video shown is "house_1" again.
    _shownCount = 0;
    SdkInitialized.Clear();
    RewardedLoaded.Clear();
    RewardedLoadFailed.Clear();
    RewardedDisplayed.Clear();
    RewardedDisplayFailed.Clear();
    RewardedClicked.Clear();
    RewardedHidden.Clear();
    RewardedReceivedReward.Clear();
    RewardedRevenuePaid.Clear();
}

}  // namespace platform::ads
