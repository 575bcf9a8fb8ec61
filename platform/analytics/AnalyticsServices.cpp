/*
 * Keeps one shared log and the two analytics services built on it as a single process-wide set,
 * created on first use and refilled by Open.
 */
#include "platform/analytics/AnalyticsServices.h"

namespace platform {

namespace {
struct Services {
    // Declared first because the initialisers of both services below take it.
    std::shared_ptr<AnalyticsLog> log =
        std::make_shared<AnalyticsLog>(std::string("./") + AnalyticsServices::FILE_NAME);
    std::unique_ptr<AnalyticsService> levels = std::make_unique<AnalyticsService>("levels", log);
    std::unique_ptr<RevenueService> revenue = std::make_unique<RevenueService>(log);
};
Services& All() {
    static Services s;
    return s;
}
}  // namespace

void AnalyticsServices::Open(const std::string& dataDir) {
    auto& s = All();
    // The old services are destroyed here, so a reference from Levels or Revenue must not be kept
    // across Open.
    s.log = std::make_shared<AnalyticsLog>(dataDir + "/" + FILE_NAME);
    s.levels = std::make_unique<AnalyticsService>("levels", s.log);
    s.revenue = std::make_unique<RevenueService>(s.log);
}

AnalyticsService& AnalyticsServices::Levels() {
    return *All().levels;
}
RevenueService& AnalyticsServices::Revenue() {
    return *All().revenue;
}
std::string AnalyticsServices::FilePath() {
    return All().log->Path();
}

void AnalyticsServices::FlushAll() {
    All().levels->Flush();
    All().revenue->Flush();
}

}  // namespace platform
