// Interface texts in the player's language: fallbacks, locale codes and bad tables.

#include "engine/core/Paths.h"
#include "platform/localisation/Localization.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::Localization;

// Each test starts from the same small tables: en is complete, ru lacks SHOP and has a malformed
// file beside the good one, and tr holds a number where the text of PLAY should be. Localization
// is used through static calls, so its state outlives a test and has to be reset.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("en/menu.json", R"({"PLAY": "Play", "SHOP": "Shop"})");
        Write("ru/menu.json", R"({"PLAY": "Играть"})");
        Write("ru/broken.json", R"({"PLAY": )");
        Write("tr/menu.json", R"({"PLAY": 5, "SHOP": "Mağaza"})");
    }
    // The variable goes first, so the reload from the default folders no longer sees this test's
    // language.
    void TearDown() override {
        unsetenv("LANGUAGE");
        Localization::LoadFrom({});
    }
    void Write(const std::string& rel, const std::string& text) {
        // An output stream does not create missing folders, so the language folder has to be made
        // first.
        std::filesystem::create_directories(std::filesystem::path(scratch / rel).parent_path());
        std::ofstream(scratch / rel) << text;
    }
    // Declared before dir, which refers to the path stored in it.
    support::ScratchDir scratch{"hf-loc"};
    const std::string& dir = scratch.Path();
};

TEST_F(LocalizationTest, LocaleNamesGiveLanguageCodes) {
    // The part before the underscore or colon is the code: ru_RU.UTF-8 gives ru, and the list
    // ja:en gives its first entry. C and POSIX name no language, so they give an empty code, as
    // does an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"zh_CN", "zh"}, {"ja:en", "ja"}, {"C", ""},
        {"POSIX", ""},         {"", ""},        {"tr", "tr"}};
    for (auto [locale, code] : cases) EXPECT_EQ(Localization::CodeFromLocale(locale), code) << locale;
}

TEST_F(LocalizationTest, TermsFallBackToEnglishThenToTheTermItself) {
    setenv("LANGUAGE", "ru_RU.UTF-8", 1);
    Localization::LoadFrom({dir});
    EXPECT_EQ(Localization::CurrentLanguageCode(), "ru");
    EXPECT_EQ(Localization::GetTranslation("PLAY"), "Играть")
        << "the malformed file is skipped, the good one kept";
    EXPECT_EQ(Localization::GetTranslation("SHOP"), "Shop");
    EXPECT_EQ(Localization::GetTranslation("NO_SUCH_TERM"), "NO_SUCH_TERM");
    EXPECT_FALSE(Localization::HasTerm("NO_SUCH_TERM"));

    Localization::SetLanguage("tr");
    EXPECT_EQ(Localization::GetTranslation("PLAY"), "Play") << "a term that is not a text falls back";
    EXPECT_EQ(Localization::GetTranslation("SHOP"), "Mağaza");
}

TEST_F(LocalizationTest, ALanguageWithoutTablesIsEnglishAndSwitchingTellsListeners) {
    setenv("LANGUAGE", "de_DE.UTF-8", 1);
    Localization::LoadFrom({dir});
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
    int calls = 0;
    const int id = Localization::AddLanguageChangedListener([&] { ++calls; });
    Localization::SetLanguage("ru");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Localization::GetTranslation("PLAY"), "Играть");
    Localization::RemoveLanguageChangedListener(id);
    // The language does change here, from ru to en, so an unchanged count shows that the listener
    // is gone.
    Localization::SetLanguage("en");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, AnEarlierFolderReplacesOnlyTheFilesItHolds) {
    // The --assets folder comes first with a menu table of its own; the later folder's other
    // tables of the same language are still read.
    support::ScratchDir assets{"hf-loc-assets"};
    std::filesystem::create_directories(assets / "localisation/ru");
    std::ofstream(assets / "localisation/ru/menu.json") << R"({"PLAY": "Старт"})";
    Write("ru/shop.json", R"({"SHOP": "Магазин"})");
    setenv("LANGUAGE", "ru", 1);

    const struct {
        const char* how;
        std::vector<std::string> dirs;
    } cases[] = {
        {"listed", {assets / "localisation", dir}},
        // The default folders follow the asset roots, --assets first.
        {"from the asset roots", {}},
    };
    // The order of the cases matters: the second one moves ru and en out of dir, where the first
    // still expects to find them.
    for (const auto& c : cases) {
        engine::Paths::SetAssetsOverride(assets.Path());
        std::vector<std::string> dirs = c.dirs;
        if (dirs.empty()) {
            setenv("HOUSEFLIP_ASSETS", scratch.Path().c_str(), 1);  // stands for the built-in folder
            std::filesystem::create_directories(scratch / "localisation");
            std::filesystem::rename(scratch / "ru", scratch / "localisation/ru");
            std::filesystem::rename(scratch / "en", scratch / "localisation/en");
        }
        Localization::LoadFrom(dirs);
        // Both folders hold a ru/menu.json and the earlier one wins, giving Старт and not Играть.
        // Only the later folder has ru/shop.json, so SHOP still comes from there.
        EXPECT_EQ(Localization::GetTranslation("PLAY"), "Старт") << c.how;
        EXPECT_EQ(Localization::GetTranslation("SHOP"), "Магазин") << c.how;
        // The assets folder has no en tables, so Play has to come from the later folder.
        Localization::SetLanguage("en");
        EXPECT_EQ(Localization::GetTranslation("PLAY"), "Play") << c.how;
        Localization::SetLanguage("ru");
    }
    // Both settings outlive the test, and TearDown does not reset them.
    unsetenv("HOUSEFLIP_ASSETS");
    engine::Paths::SetAssetsOverride("");
}

}  // namespace
