#pragma once
// The remote-configuration service client: fetches typed values for an environment, sending two
// attribute records, and answers on the main thread.
//
// The stand-in speaks a small JSON protocol of ours. A fetch POSTs
//   {"environment": "<id>", "userAttributes": {...}, "appAttributes": {...}}
// to the configured address and expects
//   {"values": {"KEY": value, ...}, "assignment": {"ABTestName": "...", "ABTestGroup": "..."}}
// (assignment optional; its members are read like values). A "file://" address reads the answer
// from a local file instead (for development). The request runs on a worker thread with a
// timeout; the answer is delivered by Poll(), which the frame calls at its start, so listeners
// always run on the main thread. No address, a network error, an HTTP status other than 200, a
// malformed answer or a value of the wrong type for the expected schema is a Failed response
// that carries no values.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class ConfigRequestStatus { None = 0, Failed = 1, Success = 2, Pending = 3 };
std::string_view ConfigRequestStatusName(ConfigRequestStatus status);

enum class ConfigValueType { Text, Int, Float, Bool };

using ConfigValue = std::variant<std::string, int, float, bool>;

struct ConfigResponse {
    ConfigRequestStatus status = ConfigRequestStatus::None;
    std::string error;  // why a fetch failed
};

class RemoteConfigClient {
public:
    using Listener = std::function<void(const ConfigResponse&)>;
    using Attributes = std::map<std::string, std::string>;

    /// The largest answer taken (bytes); a longer one, or one that never ends, is a failed fetch.
    static constexpr size_t MAX_ANSWER_BYTES = size_t(1) << 20;

    RemoteConfigClient();
    ~RemoteConfigClient();

    /// The service address ("http://host:port/path", "https://...", "file:///path"); empty means none.
    void SetAddress(std::string address);
    void SetEnvironmentID(std::string environment);
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    /// The types the game expects; a value of another type fails the whole fetch. A number of the
    /// right kind that its type cannot hold (a float beyond FLT_MAX, an int beyond 32 bits) is
    /// logged with its key and left out, so that key reads as not sent.
    void SetSchema(std::map<std::string, ConfigValueType> schema) { _schema = std::move(schema); }
    /// Replaces the completion listener.
    void SetFetchCompletedListener(Listener listener) { _listener = std::move(listener); }

    /// Starts a fetch and returns at once. A fetch started while another is in flight replaces
    /// it (the older answer is dropped). With no address the response is Failed, delivered at
    /// the next Poll.
    void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes);
    bool IsFetching() const;

    /// Main thread, once per frame: delivers a finished fetch to the listener.
    void Poll();

    // Values of the last successful fetch; the default when the key was not sent.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    bool HasKey(std::string_view key) const;

    /// Parses an answer against a schema (exposed for tests and tools).
    static std::optional<std::map<std::string, ConfigValue, std::less<>>> ParseAnswer(
        const std::string& body, const std::map<std::string, ConfigValueType>& schema, std::string& error);

private:
    struct Pending;
    std::string _address;
    std::string _environment;
    std::chrono::milliseconds _timeout{3000};
    std::map<std::string, ConfigValueType> _schema;
    Listener _listener;
    std::shared_ptr<Pending> _pending;
    std::map<std::string, ConfigValue, std::less<>> _values;
};

}  // namespace platform
