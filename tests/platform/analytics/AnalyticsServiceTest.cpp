/*
 * Checks which analytics events reach the file on disk, and in what form, depending on the consent
 * given. A service holds the events it is sent, and the permitted ones end up in the file of the
 * AnalyticsLog, one JSON object per line, which ReadLines parses back for the checks. Consent is
 * unanswered, refused or allowed, and the order of the consent and send calls decides whether an
 * event survives.
 */
#include "platform/analytics/AnalyticsService.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

// ordered_json keeps the keys in file order, where plain json would sort them and hide a wrong
// order. A missing file gives an empty list; a line that is not JSON throws and fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

TEST(AnalyticsServiceTest, EventsKeepParameterOrderAndTypesAndWaitForConsent) {
    const support::ScratchDir scratch("hf-analytics");
    const std::string path = scratch / "events.jsonl";
    auto log = std::make_shared<AnalyticsLog>(path);
    AnalyticsService levels("levels", log);
    // level_number and level_count both carry the digit 1, one as text and one as an integer, so a
    // mix-up of the types shows in the checks below.
    levels.SendEvent("level_start", {{"level_name", std::string("bethroom_1")},
                                     {"level_number", std::string("1")},
                                     {"level_count", int64_t(1)}});
    levels.Flush();
    EXPECT_FALSE(std::filesystem::exists(path));  // refused consent: nothing written
    EXPECT_EQ(levels.PendingCount(), 1u);

    levels.SetDataCollectionEnabled(true);  // allowed later: the held event goes out
    RevenueService revenue(log);
    revenue.SetDataCollectionEnabled(true);
    revenue.SendEvent("fib_low_value_0_01",
                      {{RevenueService::VALUE, 0.01}, {RevenueService::CURRENCY, std::string("USD")}});
    // Only the revenue service is flushed after consent, yet both events are expected in the
    // shared file, the held one first.
    revenue.Flush();

    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    auto params = lines[0]["params"];
    std::vector<std::string> keys;
    for (auto it = params.begin(); it != params.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level_name", "level_number", "level_count"}));
    EXPECT_TRUE(params["level_number"].is_string());
    EXPECT_TRUE(params["level_count"].is_number_integer());
    EXPECT_EQ(lines[1]["service"], "revenue");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["value"].get<double>(), 0.01);
    EXPECT_NE(lines[1]["time"].get<std::string>().find('T'), std::string::npos);
}

TEST(AnalyticsServiceTest, EventsMadeWhileRefusedAreNeverWrittenAfterConsent) {
    const support::ScratchDir scratch("hf-analytics");
    const std::string path = scratch / "events.jsonl";
    AnalyticsService levels("levels", std::make_shared<AnalyticsLog>(path));
    levels.SendEvent("before_answer");       // waits for the answer...
    levels.SetDataCollectionEnabled(false);  // ...which refuses: dropped
    levels.SendEvent("while_refused");
    levels.Flush();
    EXPECT_EQ(levels.PendingCount(), 0u) << "refused events must not stay in memory";

    levels.SetDataCollectionEnabled(true);
    levels.SendEvent("after_consent");
    levels.Flush();
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "after_consent");
}

}  // namespace
