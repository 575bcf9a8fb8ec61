/*
 * Gives each test a preferences store in its own scratch folder, made global before the game data
 * is reset and analytics opens there, and reads the analytics file back as one JSON object per
 * line.
 */
#pragma once
// A fresh saved state in a scratch store, and analytics writing into the same folder.

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "platform/analytics/AnalyticsServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace game::test {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        platform::AnalyticsServices::Open(dir.Path());
        engine::Time::Reset();
    }
    void TearDown() override {
        NSGameData::GameData::ResetForTests();
        // prefs still owns the store here, so the global pointer does not outlive it.
        engine::Prefs::SetGlobal(nullptr);
    }
    std::vector<nlohmann::ordered_json> AnalyticsLines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(platform::AnalyticsServices::FilePath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    // Declared before prefs, so the store is destroyed while its folder object still exists.
    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
};

}  // namespace game::test
