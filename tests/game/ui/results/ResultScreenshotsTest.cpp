// Pictures of the result screens, the second chance and the HUD as a player sees them: the whole
// game in a hidden window (under Xvfb when there is no display), driven to each screen by a
// script in real time, then held still (time scale 0) until the picture is taken. Each case leaves
// its picture in the build folder and checks a colour the player must see there.

#include "TestDisplay.h"
#include "app/GameHost.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/ui/UIController.h"
#include "game/ui/UITutorial.h"
#include "game/ui/results/ResultScreenComponents.h"
#include "game/ui/results/UiScreenFail.h"
#include "game/ui/results/UiScreenLevelDone.h"
#include "platform/localisation/Localization.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::EUIType;
using game::UIController;

struct Step {
    double at;  // seconds (real time) after the main menu came up
    std::function<void()> run;
};

struct Shot {
    std::string name;
    std::vector<Step> script;
    // A point in reference units (1080 x 1920, from the top left) and the colour expected there.
    glm::vec2 probe;
    glm::vec3 color;
};

game::StateGameManager& Session() {
    return *game::StateGameManager::Instance();
}
game::NSGameData::GameData& Data() {
    return game::NSGameData::GameData::Instance();
}

template <typename T>
T* Screen(EUIType type) {
    return static_cast<T*>(UIController::Instance()->Instantiated(type));
}

void Freeze() {
    engine::Time::SetTimeScale(0.0f);
}
void Play() {
    Session().PlayStart();
}
void Win() {
    game::GameController::Instance()->FinishRoom();
}
void Lose() {
    game::PlayerBottleManager* bottle = game::PlayerBottleManager::Instance();
    bottle->ResetAtPosition(bottle->transform().Position() + glm::vec3(0.0f, -3.0f, 0.0f));
}
void SetProgressAfterEnd(float progress) {
    const_cast<game::ProgressChecker&>(game::GameController::Instance()->Progress())
        .CurrentProgressNormalized = progress;
}
void OfferVideos() {
    Data().REWARDED_PROBABLILITY = 1.0f;
    game::AdsController::Instance()->SetRewardedLoaded(true);
}

const glm::vec3 GOLD{1.0f, 0.78f, 0.18f};
const glm::vec3 SLATE{0.36f, 0.39f, 0.47f};
const glm::vec3 GREEN{0.21f, 0.79f, 0.35f};

std::vector<Shot> Shots() {
    return {
        {"won",
         {{0.3,
           [] {
               Data().AddCurrency(120);
               Play();
           }},
          {1.0, Win},
          {2.6, Freeze}},
         {150, 660},
         GOLD},
        {"won_gift_offer",
         {{0.3,
           [] {
               OfferVideos();
               Play();
           }},
          {1.0, Win},
          {2.4, Freeze}},
         {150, 660},
         GOLD},
        {"won_gift_bottle",
         {{0.3,
           [] {
               OfferVideos();
               Play();
           }},
          {1.0, Win},
          {2.3,
           [] {
               Screen<game::UiScreenLevelDone>(EUIType::LevelDoneScreen)->btnReward->Click();
               game::AdsController::Instance()->SimulateRewarded(
                   game::AdsController::ERewardedOutcome::Watched);
           }},
          {3.4, Freeze}},
         {150, 660},
         GOLD},
        {"lost",
         {{0.3,
           [] {
               Data().SECOND_CHANCE_PROBABILITY = 0.0f;
               Play();
           }},
          {1.2, Lose},
          {1.35, [] { SetProgressAfterEnd(0.63f); }},
          {3.4, Freeze}},
         {150, 660},
         SLATE},
        {"second_chance",
         {{0.3,
           [] {
               OfferVideos();
               Play();
           }},
          {1.2, Lose},
          {1.35, [] { SetProgressAfterEnd(0.48f); }},
          {3.0, Freeze}},
         {540, 1110},
         GREEN},
        {"lost_after_second_chance",
         {{0.3,
           [] {
               OfferVideos();
               Play();
           }},
          {1.2, Lose},
          {1.35, [] { SetProgressAfterEnd(0.81f); }},
          {2.9, [] { Screen<game::UiScreenFail>(EUIType::SecondChanceScreen)->noThanksBtn->Click(); }},
          {4.1, Freeze}},
         {150, 660},
         SLATE},
        {"lost_video_coins",
         {{0.3,
           [] {
               Data().SECOND_CHANCE_PROBABILITY = 0.0f;
               OfferVideos();
               Play();
           }},
          {1.2, Lose},
          {1.35, [] { SetProgressAfterEnd(0.9f); }},
          {2.7,
           [] {
               Screen<game::UiScreenLevelDone>(EUIType::LevelFailScreen)->btnReward->Click();
               game::AdsController::Instance()->SimulateRewarded(
                   game::AdsController::ERewardedOutcome::Watched);
           }},
          {3.05, Freeze}},
         {150, 660},
         SLATE},
        {"second_chance_ja",
         {{0.3,
           [] {
               platform::Localization::SetLanguage("ja");
               OfferVideos();
               Play();
           }},
          {1.2, Lose},
          {1.35, [] { SetProgressAfterEnd(0.3f); }},
          {3.0, Freeze}},
         {540, 1110},
         GREEN},
        {"hud",
         {{0.3,
           [] {
               Data().AddCurrency(60);
               Play();
           }},
          {0.8, [] { game::PlayerBottleManager::Instance()->Punch(); }},
          {1.15, Freeze}},
         {222, 80},
         GOLD},
    };
}

struct Case {
    Shot shot;
    glm::ivec2 size;
};

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Shot& s : Shots())
        for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) out.push_back({s, size});
    return out;
}

class ResultScreenshots : public ::testing::TestWithParam<Case> {};

TEST_P(ResultScreenshots, ShowsTheScreenAsAPlayerSeesIt) {
    std::string why;
    if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "screenshot tests need a display: " << why;
    const Case& c = GetParam();
    game::RegisterResultScreenComponents();

    const std::string name = c.shot.name + "_" + std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
    const fs::path dir = fs::temp_directory_path() / ("hf-results-shot-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = std::string(HF_TEST_OUTPUT_DIR) + "/" + name + ".png";
    fs::remove(file);

    app::LaunchOptions o;
    o.quiet = true;
    o.seed = 5;
    o.dataDir = dir.string();
    o.width = c.size.x;
    o.height = c.size.y;
    o.screenshot = file;
    o.afterFrames = 420;

    double start = -1.0;
    size_t next = 0;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World&, int64_t) {
        // A steady pace, so the script's game time passes well before the picture is taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        UIController* ui = UIController::Instance();
        if (start < 0 && (!ui || !ui->TopScreen())) return;
        // The first level's tutorial hint stops time until a tap; the script taps through it.
        if (next < c.shot.script.size() && game::UITutorial::Active()) game::UITutorial::Unfreeze();
        const double now = engine::Time::realtimeSinceStartup();
        if (start < 0) {
            start = now;
            // Consent given, so the consent banner stays away from these pictures.
            Data().AdsAllowed = Data().AnaliticsAllowed = Data().GDPRShown = true;
        }
        while (next < c.shot.script.size() && now - start >= c.shot.script[next].at)
            c.shot.script[next++].run();
    };
    game::NSGameData::GameData::ResetForTests();  // each picture starts from a fresh saved state
    const app::RunResult result = app::RunGame(o, hooks);
    engine::Time::SetTimeScale(1.0f);
    game::AdsController::ResetForTests();
    platform::Localization::SetLanguage("en");
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(next, c.shot.script.size()) << "the script did not finish before the picture";

    std::optional<engine::RgbaImage> img = engine::RgbaImage::ReadPng(file, &why);
    ASSERT_TRUE(img) << why;
    ASSERT_EQ(img->width, c.size.x);
    const float k = float(c.size.x) / 1080.0f;
    const glm::u8vec4 px = img->At(int(c.shot.probe.x * k), int(c.shot.probe.y * k));
    const glm::vec3 seen = glm::vec3(px) / 255.0f;
    EXPECT_LT(glm::distance(seen, c.shot.color), 0.25f)
        << name << ": at " << c.shot.probe.x << "," << c.shot.probe.y << " saw " << seen.r << " " << seen.g
        << " " << seen.b;
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenshots, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return info.param.shot.name + "_" + std::to_string(info.param.size.x);
});

}  // namespace
