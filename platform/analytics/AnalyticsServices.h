#pragma once
// The two analytics services of the process, writing to <data folder>/analytics.jsonl.

#include "platform/analytics/AnalyticsService.h"

#include <memory>
#include <string>

namespace platform {

class AnalyticsServices {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    /// Points both services at the file in dataDir (call once at start; tests call it again).
    static void Open(const std::string& dataDir);
    static AnalyticsService& Levels();
    static RevenueService& Revenue();
    /// Flushes both (the frame end and the exit call it).
    static void FlushAll();
    static std::string FilePath();
};

}  // namespace platform
