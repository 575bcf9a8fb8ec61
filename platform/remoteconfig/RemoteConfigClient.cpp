/*
 * Fetches typed configuration values from an HTTP or HTTPS service, or from a local file, without
 * blocking the caller. FetchConfigs starts a detached worker that gets the answer, checks it
 * against the schema and leaves the result in a shared Pending block. Nothing reaches the client
 * until Poll finds that block done; it then takes over the values, logs a failure and calls the
 * listener on the polling thread. The getters read the delivered values without a lock, so they
 * belong on the same thread as Poll.
 */
#include "platform/remoteconfig/RemoteConfigClient.h"

#include "engine/core/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>

namespace platform {

using nlohmann::json;

std::string_view ConfigRequestStatusName(ConfigRequestStatus status) {
    switch (status) {
        case ConfigRequestStatus::None:
            return "None";
        case ConfigRequestStatus::Failed:
            return "Failed";
        case ConfigRequestStatus::Success:
            return "Success";
        case ConfigRequestStatus::Pending:
            return "Pending";
    }
    return "None";
}

// Shared between the main thread and the worker; the worker never touches the client itself,
// so a client destroyed mid-fetch is safe (the worker's late answer is simply dropped).
struct RemoteConfigClient::Pending {
    // Guards all the fields below, since the worker and the polling thread both use them.
    std::mutex mutex;
    // Set last, once response and values are in place; Poll reads neither before it is true.
    bool done = false;
    // Set by Poll, so each result is handed over once.
    bool delivered = false;
    ConfigResponse response;
    // Filled only on success, and moved out by Poll.
    std::map<std::string, ConfigValue, std::less<>> values;
};

namespace {

struct Url {
    std::string scheme, host, path;
    int port = 0;
};

std::optional<Url> ParseUrl(const std::string& address) {
    size_t sep = address.find("://");
    if (sep == std::string::npos) return std::nullopt;
    Url u;
    u.scheme = address.substr(0, sep);
    for (char& c : u.scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string rest = address.substr(sep + 3);
    if (u.scheme == "file") {
        u.path = rest;
        return u.path.empty() ? std::nullopt : std::optional<Url>(u);
    }
    if (u.scheme != "http" && u.scheme != "https") return std::nullopt;
    size_t slash = rest.find('/');
    // Without a slash the position is npos, and substr then takes the whole rest.
    std::string hostPort = rest.substr(0, slash);
    u.path = slash == std::string::npos ? "/" : rest.substr(slash);
    size_t colon = hostPort.rfind(':');
    if (colon != std::string::npos) {
        u.host = hostPort.substr(0, colon);
        // stoi throws on an empty or non-numeric port and on one too big for an int; each makes
        // the address unusable.
        try {
            u.port = std::stoi(hostPort.substr(colon + 1));
        } catch (...) {
            return std::nullopt;
        }
    } else {
        u.host = hostPort;
        u.port = u.scheme == "https" ? 443 : 80;
    }
    if (u.host.empty() || u.port <= 0 || u.port > 65535) return std::nullopt;
    return u;
}

std::string TooLarge() {
    return "the answer is larger than " + std::to_string(RemoteConfigClient::MAX_ANSWER_BYTES / 1024) +
           " KiB; it is refused";
}

// Runs on the worker thread: returns the answer's body or an error.
bool Request(const Url& url, const std::string& body, std::chrono::milliseconds timeout, std::string& answer,
             std::string& error) {
    // The answer must come in empty, because both branches append to it and measure the limit by
    // its size. For a file, the request body and the timeout play no part.
    if (url.scheme == "file") {
        std::ifstream in(url.path, std::ios::binary);
        if (!in) {
            error = "cannot read " + url.path;
            return false;
        }
        // Read in pieces and stop past the limit: the path may name something endless (/dev/zero).
        char piece[16384];
        // The last piece is usually short, which makes read fail although bytes arrived; gcount
        // catches it. A file of 20000 bytes comes as 16384 and then 3616.
        while (in.read(piece, sizeof piece) || in.gcount() > 0) {
            if (answer.size() + size_t(in.gcount()) > RemoteConfigClient::MAX_ANSWER_BYTES) {
                answer.clear();
                error = TooLarge();
                return false;
            }
            answer.append(piece, size_t(in.gcount()));
        }
        return true;
    }
    // The client takes whole seconds plus the remaining microseconds: 2500 ms becomes 2 s and
    // 500000 µs. The limits apply to connecting, reading and writing separately, not to the
    // transfer as a whole.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
    // Generic because the plain and the TLS client are different types that need the same steps.
    auto run = [&](auto& client) -> bool {
        client.set_connection_timeout(seconds.count(), micros.count());
        client.set_read_timeout(seconds.count(), micros.count());
        client.set_write_timeout(seconds.count(), micros.count());
        // The body is taken piece by piece and the transfer cancelled past the limit, so an answer
        // without a length that never ends cannot grow memory.
        httplib::Request req;
        req.method = "POST";
        req.path = url.path;
        req.body = body;
        req.headers.emplace("Content-Type", "application/json");
        bool tooLarge = false;
        req.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
            // Checked before appending, so the buffer never grows past the limit. Returning false
            // cancels the transfer.
            if (answer.size() + length > RemoteConfigClient::MAX_ANSWER_BYTES) {
                tooLarge = true;
                return false;
            }
            answer.append(data, length);
            return true;
        };
        auto res = client.send(req);
        // Must come before the check of the result: a cancelled transfer also counts as having no
        // result and would be reported as "no answer".
        if (tooLarge) {
            answer.clear();
            error = TooLarge();
            return false;
        }
        if (!res) {
            error = "no answer (" + httplib::to_string(res.error()) + ")";
            return false;
        }
        // Only 200 is accepted; redirects and other 2xx codes count as failures.
        if (res->status != 200) {
            error = "the service answered HTTP " + std::to_string(res->status);
            return false;
        }
        return true;
    };
    if (url.scheme == "https") {
        httplib::SSLClient client(url.host, url.port);
        // A server whose certificate does not verify ends as a failed request.
        client.enable_server_certificate_verification(true);
        return run(client);
    }
    httplib::Client client(url.host, url.port);
    return run(client);
}

// The difference matters to ParseAnswer: OutOfRange drops one key, while WrongType on a key of the
// schema rejects the whole answer.
enum class Typed { Taken, WrongType, OutOfRange };

// A whole number that an int holds; a JSON number beyond 64 bits arrives as a float.
Typed ReadInt(const json& v, int& out) {
    // The parser stores non-negative whole numbers as unsigned, so this branch takes those and the
    // next one the negatives. 2147483647 is taken and 2147483648 is out of range.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(INT32_MAX)) return Typed::OutOfRange;
        out = int(v.get<uint64_t>());
        return Typed::Taken;
    }
    if (v.is_number_integer()) {
        if (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) return Typed::OutOfRange;
        out = int(v.get<int64_t>());
        return Typed::Taken;
    }
    // No float is accepted as an int. 1e20 is whole but too big, hence OutOfRange; 2.5 and 3.0 are
    // of the wrong type.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == std::floor(d) && std::abs(d) > double(INT32_MAX)) return Typed::OutOfRange;
    }
    return Typed::WrongType;
}

// A number that a float holds: one that rounds to infinity does not (FLT_MAX plus half its step).
Typed ReadFloat(const json& v, float& out) {
    if (!v.is_number()) return Typed::WrongType;
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    // FLT_MAX is 2^128 - 2^104 and its step is 2^104, so the bound is 2^128 - 2^103.
    static const double beyondFloat = FLOAT_MAX + std::ldexp(1.0, 103);
    const double d = v.get<double>();
    if (!(std::abs(d) < beyondFloat)) return Typed::OutOfRange;
    // A value between FLT_MAX and the bound is pulled back to FLT_MAX, because converting a double
    // outside the float range is undefined.
    out = float(std::clamp(d, -FLOAT_MAX, FLOAT_MAX));
    return Typed::Taken;
}

// Writes out only when the result is Taken; on the other results the caller's value is unchanged.
Typed ReadTyped(const json& v, ConfigValueType type, ConfigValue& out) {
    switch (type) {
        case ConfigValueType::Text:
            if (!v.is_string()) return Typed::WrongType;
            out = v.get<std::string>();
            return Typed::Taken;
        case ConfigValueType::Int: {
            int i = 0;
            const Typed read = ReadInt(v, i);
            if (read == Typed::Taken) out = i;
            return read;
        }
        case ConfigValueType::Float: {
            float f = 0;
            const Typed read = ReadFloat(v, f);
            if (read == Typed::Taken) out = f;
            return read;
        }
        case ConfigValueType::Bool:
            if (!v.is_boolean()) return Typed::WrongType;
            out = v.get<bool>();
            return Typed::Taken;
    }
    return Typed::WrongType;
}

// A value the game does not know keeps the type it came with; numbers only when they fit.
Typed ReadUntyped(const json& v, ConfigValue& out) {
    // Integers are tested before numbers in general, since is_number is true for both: 3 is kept
    // as an int and 2.5 as a float. Null, arrays and objects have no matching type.
    if (v.is_string()) return ReadTyped(v, ConfigValueType::Text, out);
    if (v.is_boolean()) return ReadTyped(v, ConfigValueType::Bool, out);
    if (v.is_number_integer()) return ReadTyped(v, ConfigValueType::Int, out);
    if (v.is_number()) return ReadTyped(v, ConfigValueType::Float, out);
    return Typed::WrongType;
}

std::string_view TypeName(ConfigValueType type) {
    switch (type) {
        case ConfigValueType::Text:
            return "a text";
        case ConfigValueType::Int:
            return "a 32-bit integer";
        case ConfigValueType::Float:
            return "a float";
        case ConfigValueType::Bool:
            return "a boolean";
    }
    return "its type";
}

}  // namespace

std::optional<std::map<std::string, ConfigValue, std::less<>>> RemoteConfigClient::ParseAnswer(
    const std::string& body, const std::map<std::string, ConfigValueType>& schema, std::string& error) {
    // Runs on the worker during a fetch, so it works on its arguments alone and reads no client
    // state. Malformed text gives a discarded value instead of an exception.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, ConfigValue, std::less<>> values;
    // The order gives 'assignment' precedence: with x = 5 in 'values' and x = 7 in 'assignment',
    // the result is 7. If the second x is out of range it is skipped and 5 remains.
    for (const char* section : {"values", "assignment"}) {
        if (!doc.contains(section)) continue;
        const json& members = doc[section];
        if (!members.is_object()) {
            error = std::string("'") + section + "' is not an object";
            return std::nullopt;
        }
        for (auto it = members.begin(); it != members.end(); ++it) {
            ConfigValue value;
            auto expected = schema.find(it.key());
            // A key the game does not know is kept as it came, readable but unchecked.
            const Typed read =
                expected == schema.end() ? ReadUntyped(*it, value) : ReadTyped(*it, expected->second, value);
            if (read == Typed::OutOfRange) {
                engine::Log::Warning(
                    "remote configuration: '{}' = {} is beyond the range of {}; it is not applied and the "
                    "value in use stays",
                    it.key(), it->dump(),
                    expected == schema.end() ? std::string_view("its type") : TypeName(expected->second));
                continue;
            }
            if (read == Typed::WrongType) {
                // An unknown key of an unsupported type is dropped quietly, as no getter could
                // return it.
                if (expected == schema.end()) continue;
                error = "'" + it.key() + "' has the wrong type (" + it->dump() + ")";
                return std::nullopt;
            }
            values[it.key()] = value;
        }
    }
    // An empty section is enough to pass: {"values": {}} succeeds with no values, whereas {}
    // fails.
    if (!doc.contains("values") && !doc.contains("assignment")) {
        error = "the answer has neither 'values' nor 'assignment'";
        return std::nullopt;
    }
    return values;
}

RemoteConfigClient::RemoteConfigClient() = default;
RemoteConfigClient::~RemoteConfigClient() = default;

void RemoteConfigClient::SetAddress(std::string address) {
    // Read when FetchConfigs is called; a fetch already under way keeps the address it started
    // with.
    _address = std::move(address);
}
void RemoteConfigClient::SetEnvironmentID(std::string environment) {
    _environment = std::move(environment);
}

// Stays true after the worker has finished, until Poll has handed over the result.
bool RemoteConfigClient::IsFetching() const {
    if (!_pending) return false;
    std::lock_guard lock(_pending->mutex);
    return !_pending->delivered;
}

void RemoteConfigClient::FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes) {
    auto pending = std::make_shared<Pending>();
    // Replaces the block of an earlier fetch. Its worker still holds the old block and finishes
    // into it, but Poll no longer looks there, so the latest fetch wins.
    _pending = pending;
    auto url = ParseUrl(_address);
    if (!url) {
        // Even an immediate failure goes through Pending, so the listener runs from Poll and never
        // from inside this call.
        std::lock_guard lock(pending->mutex);
        pending->done = true;
        pending->response = {ConfigRequestStatus::Failed,
                             _address.empty() ? "no service address is configured"
                                              : "the address '" + _address + "' is not usable"};
        return;
    }
    json body = {
        {"environment", _environment}, {"userAttributes", userAttributes}, {"appAttributes", appAttributes}};
    // Everything the worker needs is captured by value, and its share of pending keeps the block
    // alive after the client is gone. Detached, so nothing waits for it.
    std::thread([pending, url = *url, body = body.dump(), timeout = _timeout, schema = _schema] {
        std::string answer, error;
        ConfigResponse response{ConfigRequestStatus::Failed, {}};
        std::map<std::string, ConfigValue, std::less<>> values;
        if (Request(url, body, timeout, answer, error)) {
            if (auto parsed = ParseAnswer(answer, schema, error)) {
                values = std::move(*parsed);
                response.status = ConfigRequestStatus::Success;
            }
        }
        response.error = error;
        // Taken only after the request and the parsing, so Poll and IsFetching never wait for the
        // network.
        std::lock_guard lock(pending->mutex);
        pending->response = std::move(response);
        pending->values = std::move(values);
        pending->done = true;
    }).detach();
}

// Has to be called regularly, as it is the only place where a fetched result takes effect. Returns
// at once when there is nothing new.
void RemoteConfigClient::Poll() {
    if (!_pending) return;
    ConfigResponse response;
    {
        std::lock_guard lock(_pending->mutex);
        if (!_pending->done || _pending->delivered) return;
        // Set before the listener runs, so IsFetching is already false there.
        _pending->delivered = true;
        response = _pending->response;
        // Replaces the whole set: a key absent from the new answer is gone, and its getter returns
        // the default again. A failed fetch keeps the earlier values.
        if (response.status == ConfigRequestStatus::Success) _values = std::move(_pending->values);
    }
    if (response.status != ConfigRequestStatus::Success)
        engine::Log::Warning("remote configuration: the fetch failed: {}", response.error);
    // Called after the lock is released and with a local copy of the response, so the listener may
    // call IsFetching or start another fetch, which replaces _pending.
    if (_listener) _listener(response);
}

// Returns the default when the key is absent or holds another type. The one conversion is from int
// to float: an unknown key sent as 2 is stored as an int, and GetFloat reads it as 2.0. GetInt on
// a stored 2.5 returns the default.
template <typename T>
static T Read(const std::map<std::string, ConfigValue, std::less<>>& values, std::string_view key, T def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    if constexpr (std::is_same_v<T, float>)
        if (auto* i = std::get_if<int>(&it->second)) return float(*i);
    return def;
}

std::string RemoteConfigClient::GetString(std::string_view key, std::string_view def) const {
    return Read<std::string>(_values, key, std::string(def));
}
int RemoteConfigClient::GetInt(std::string_view key, int def) const {
    return Read<int>(_values, key, def);
}
float RemoteConfigClient::GetFloat(std::string_view key, float def) const {
    return Read<float>(_values, key, def);
}
bool RemoteConfigClient::GetBool(std::string_view key, bool def) const {
    return Read<bool>(_values, key, def);
}
// True for a key of whatever type, so a getter of another type may still return its default.
bool RemoteConfigClient::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

}  // namespace platform
