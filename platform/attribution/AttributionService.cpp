/*
 * Keeps one process-wide record of the start attempts and their outcome.
 */
#include "platform/attribution/AttributionService.h"

#include "engine/core/Log.h"

namespace platform {

AttributionService& AttributionService::Get() {
    static AttributionService service;
    return service;
}

std::string AttributionService::Start(const std::string& devKey, const std::string& appId) {
    // Counted before the refusal check, so failed starts count too.
    ++_startCalls;
    if (_behaviour.failStart) return "the attribution service refused to start";
    _started = true;
    engine::Log::Info("attribution: started for app '{}' ({} key)", appId, devKey.empty() ? "no" : "a");
    return {};
}

// Assigning a fresh object also clears the behaviour set through Settings.
void AttributionService::ResetForTests() {
    *this = AttributionService{};
}

}  // namespace platform
