#include "game/services/loading/AnalyticsSdkInit.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "platform/analytics/AnalyticsServices.h"

#include <atomic>
#include <functional>
#include <memory>

namespace game {

LoadingTask AnalyticsSdkInit::Load(ProgressCallback onProgress) {
    return RunAsTask(Run(std::move(onProgress)));
}

void AnalyticsSdkInit::OnDependenciesChecked(const std::string& failureReason) {
    // Collection goes on as far as the player's stored answer allows. With no answer yet (the
    // consent screen of a first launch) the services keep the events until the player answers.
    const auto& data = NSGameData::GameData::Instance();
    if (data.GDPRShown) {
        platform::AnalyticsServices::Levels().SetDataCollectionEnabled(data.AnaliticsAllowed);
        platform::AnalyticsServices::Revenue().SetDataCollectionEnabled(data.AnaliticsAllowed);
    } else {
        engine::Log::Info("analytics: no consent answer yet; events wait for it");
    }
    const int sessions = data.allTimePlayedSessions;
    engine::Log::Info("allTimePlayedSessions: {}", sessions);
    if (sessions != 0) return;
    if (!failureReason.empty()) {
        engine::Log::Info("analytics: could not resolve all dependencies: {}", failureReason);
        return;
    }
    auto& revenue = platform::AnalyticsServices::Revenue();
    revenue.SendEvent(FIRST_LAUNCH_EVENT_1, {{platform::RevenueService::VALUE, 0.01},
                                             {platform::RevenueService::CURRENCY, std::string("USD")}});
    revenue.SendEvent(FIRST_LAUNCH_EVENT_2, {{platform::RevenueService::VALUE, 0.05},
                                             {platform::RevenueService::CURRENCY, std::string("USD")}});
}

engine::Routine AnalyticsSdkInit::Run(ProgressCallback onProgress) {
    engine::Log::Info("Initialize analytics");
    Report(onProgress, Delay());
    // The check may answer on a worker thread.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    platform::AnalyticsServices::Revenue().CheckDependencies([finished](bool available) {
        OnDependenciesChecked(available ? std::string{} : std::string("dependencies are missing"));
        finished->store(true);
    });
    // A named condition: g++ 12 mishandles lambdas with captures made inside a co_await.
    std::function<bool()> checked = [finished] { return finished->load(); };
    if (!checked()) co_await engine::WaitUntil(checked);
    Report(onProgress, 0.0f);
}

}  // namespace game
