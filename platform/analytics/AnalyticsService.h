#pragma once
// The analytics services' stand-ins: a level-event service and a revenue service. Each event,
// with its parameters and a timestamp, becomes one JSON line appended to analytics.jsonl in the
// data folder:
//   {"time": "2026-12-22T19:40:12.123+00:00", "service": "levels", "event": "level_start",
//    "params": {"level_name": "bethroom_1", "level_number": "1", "level_random": "0", "level_count": 1}}
// Parameters keep their order and their types (texts stay texts, integers integers).
//
// Events wait in a buffer until Flush() ("send the buffer now"), which the level events ask for
// at once and the frame end does for the rest. Until the player's answer is known (a first
// launch with the consent screen still open) events wait in memory: they go out if the answer
// allows analytics and are dropped if it refuses. While analytics is refused, events are
// dropped as they come: allowing it later never sends what was made before. Thread-safe: the
// start-up check may send from a worker thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The file both services write to; one per data folder.
class AnalyticsLog {
public:
    explicit AnalyticsLog(std::string path) : _path(std::move(path)) {}
    const std::string& Path() const { return _path; }
    /// Appends lines; returns false (and logs once) when the file cannot be written.
    bool Append(const std::vector<std::string>& lines);

private:
    std::mutex _mutex;
    std::string _path;
    bool _warned = false;
};

class AnalyticsService {
public:
    static constexpr size_t MAX_HELD_EVENTS = 512;

    AnalyticsService(std::string serviceName, std::shared_ptr<AnalyticsLog> log);

    /// The service's start-up with its key (a deployment value, never logged).
    void Initialize(const std::string& key);
    bool IsInitialized() const { return _initialized; }
    /// The dependency check: the stand-in needs nothing, so it always answers available.
    void CheckDependencies(const std::function<void(bool available)>& done) const { done(true); }

    /// The player's answer: on writes the waiting events with the next flush, off drops them.
    void SetDataCollectionEnabled(bool enabled);
    bool IsDataCollectionEnabled() const;
    /// True until SetDataCollectionEnabled gives the answer: events wait in memory meanwhile.
    bool IsAwaitingConsent() const;

    void SendEvent(std::string_view name, const AnalyticsParams& params = {});
    /// Writes the buffered events now (nothing while collection is off).
    void Flush();
    size_t PendingCount() const;

    static std::string FormatLine(std::string_view service, std::string_view event,
                                  const AnalyticsParams& params);

private:
    std::string _service;
    std::shared_ptr<AnalyticsLog> _log;
    mutable std::mutex _mutex;
    std::vector<std::string> _buffer;
    bool _collection = false;
    bool _answered = false;
    bool _initialized = false;
};

/// The revenue service: the same, plus its standard revenue event.
class RevenueService : public AnalyticsService {
public:
    explicit RevenueService(std::shared_ptr<AnalyticsLog> log)
        : AnalyticsService("revenue", std::move(log)) {}

    // The service's standard parameter names.
    static constexpr const char* VALUE = "value";
    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* AD_FORMAT = "ad_format";
    static constexpr const char* AD_SOURCE = "ad_source";
    static constexpr const char* AD_PLATFORM = "ad_platform";
    static constexpr const char* LOCATION = "location";
    static constexpr const char* TRANSACTION_ID = "transaction_id";
    static constexpr const char* REVENUE_EVENT = "ad_revenue";

    void SendAdRevenue(std::string_view adFormat, double value, std::string_view currency,
                       std::string_view adSource, std::string_view adPlatform, std::string_view location,
                       std::string_view transactionId);
};

}  // namespace platform
