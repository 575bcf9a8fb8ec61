/*
 * Turns events into JSON lines, holds them in memory and appends them to a log file once the
 * player's answer allows it. SendEvent formats and buffers, SetDataCollectionEnabled decides
 * whether the buffer is kept or dropped, and Flush hands it to the log. Each service guards its
 * buffer and answer with its own mutex, while AnalyticsLog has another, because several services
 * can share one log.
 */
#include "platform/analytics/AnalyticsService.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

// Local time with milliseconds and the UTC offset, e.g. 2026-12-22T19:40:12.123+01:00.
std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would use a buffer shared between
    // threads.
    localtime_r(&t, &local);
    char date[32], zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);  // +hhmm
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char out[64];
    // Puts the colon into the offset: from "+0100", %.3s takes "+01" and zone + 3 gives "00".
    std::snprintf(out, sizeof out, "%s.%03d%.3s:%.2s", date, ms, zone, zone + 3);
    return out;
}

}  // namespace

bool AnalyticsLog::Append(const std::vector<std::string>& lines) {
    // Held for the whole batch, so lines from services sharing this log do not mix.
    std::lock_guard lock(_mutex);
    std::FILE* f = std::fopen(_path.c_str(), "a");
    if (!f) {
        if (!_warned) engine::Log::Warning("analytics: cannot write {}; events are dropped", _path);
        _warned = true;
        return false;
    }
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
    }
    std::fclose(f);
    return true;
}

AnalyticsService::AnalyticsService(std::string serviceName, std::shared_ptr<AnalyticsLog> log)
    : _service(std::move(serviceName)), _log(std::move(log)) {}

void AnalyticsService::Initialize(const std::string& /*key*/) {
    _initialized = true;
}

void AnalyticsService::SetDataCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(_mutex);
        _collection = enabled;
        _answered = true;
        // A refusal drops what waited for the answer: it must never be written later.
        if (!enabled) _buffer.clear();
    }
    // Called after the lock's scope has ended: Flush takes the same mutex, which is not recursive,
    // and would deadlock inside it.
    if (enabled) Flush();
}

bool AnalyticsService::IsDataCollectionEnabled() const {
    std::lock_guard lock(_mutex);
    return _collection;
}

bool AnalyticsService::IsAwaitingConsent() const {
    std::lock_guard lock(_mutex);
    return !_answered;
}

std::string AnalyticsService::FormatLine(std::string_view service, std::string_view event,
                                         const AnalyticsParams& params) {
    // ordered_json keeps the order of insertion, where plain json would sort the keys.
    nlohmann::ordered_json line;
    line["time"] = Timestamp();
    line["service"] = service;
    line["event"] = event;
    // Starts as an object, so an event without parameters is written with {} and not null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (auto& param : params) std::visit([&](auto&& x) { p[param.first] = x; }, param.second);
    line["params"] = p;
    // Texts must be valid UTF-8, as dump throws on anything else by default.
    return line.dump();
}

void AnalyticsService::SendEvent(std::string_view name, const AnalyticsParams& params) {
    // Formatted before the lock is taken, which keeps the lock short and stamps the event with its
    // sending time, not that of the flush.
    std::string line = FormatLine(_service, name, params);
    std::lock_guard lock(_mutex);
    if (_answered && !_collection) return;  // analytics refused: the event is dropped
    // At 512 held events the first is removed before the new one is added, so the buffer never
    // grows past the limit.
    if (_buffer.size() >= MAX_HELD_EVENTS) _buffer.erase(_buffer.begin());  // oldest held event goes
    _buffer.push_back(std::move(line));
}

void AnalyticsService::Flush() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        // Before the answer _collection is still false, so a flush leaves the waiting events where
        // they are.
        if (!_collection || _buffer.empty()) return;
        // The swap empties the buffer under the lock; the file is written after it is released, so
        // SendEvent does not wait for the disk.
        lines.swap(_buffer);
    }
    if (_log) _log->Append(lines);
}

size_t AnalyticsService::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _buffer.size();
}

void RevenueService::SendAdRevenue(std::string_view adFormat, double value, std::string_view currency,
                                   std::string_view adSource, std::string_view adPlatform,
                                   std::string_view location, std::string_view transactionId) {
    // The views are copied into strings because a parameter owns its text; the value stays a
    // double and is written as a JSON number.
    SendEvent(REVENUE_EVENT, {{AD_FORMAT, std::string(adFormat)},
                              {VALUE, value},
                              {CURRENCY, std::string(currency)},
                              {AD_SOURCE, std::string(adSource)},
                              {AD_PLATFORM, std::string(adPlatform)},
                              {LOCATION, std::string(location)},
                              {TRANSACTION_ID, std::string(transactionId)}});
}

}  // namespace platform
