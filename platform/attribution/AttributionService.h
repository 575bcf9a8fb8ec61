#pragma once
// The install-attribution service. The desktop stand-in records the start and completes at once;
// a test can make the start fail. Main thread only.

#include <string>

namespace platform {

class AttributionService {
public:
    struct Behaviour {
        /// The next starts fail (the service reports an error instead of starting).
        bool failStart = false;
    };

    static AttributionService& Get();

    /// Starts the service with its developer key and app identifier (deployment values, never
    /// logged in the clear). Returns an error text, empty on success.
    std::string Start(const std::string& devKey, const std::string& appId);
    bool IsStarted() const { return _started; }
    int StartCalls() const { return _startCalls; }

    Behaviour& Settings() { return _behaviour; }
    void ResetForTests();

private:
    Behaviour _behaviour;
    bool _started = false;
    int _startCalls = 0;
};

}  // namespace platform
