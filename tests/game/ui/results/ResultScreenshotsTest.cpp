// Pictures of the result screens, the second chance, the HUD, the pause screen with the keyboard's
// focus and the settings page as a player sees them: the whole
// game in a hidden window (under Xvfb when there is no display) on the virtual clock, driven to
// each screen by a script in frames, then held still (time scale 0) and photographed. Each case
// leaves its picture in the build folder and checks, where the live layout puts them, that the
// screen's buttons and bands show in their colours, that its texts are drawn, and that none of
// them runs off the window, at a small and a full-size window.

#include "TestDisplay.h"
#include "app/GameHost.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/ui/UIController.h"
#include "game/ui/UITutorial.h"
#include "game/ui/menu/UiScreenMain.h"
#include "game/ui/results/ResultScreenComponents.h"
#include "game/ui/results/UiScreenFail.h"
#include "game/ui/results/UiScreenLevelDone.h"
#include "platform/localisation/Localization.h"
#include "tests/support/ScratchDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::EUIType;
using game::UIController;

// Frames at 1/60 s from the first frame that shows the main menu.
constexpr int64_t SECOND = 60;

struct Step {
    int64_t frame;
    std::function<void()> run;
};

// What a player must see on the picture, placed where the live layout puts the widget at `path`
// under the root of the screen `screen`:
//   Fill: the widget's inner part (its rectangle less `inset` on each side) is mostly `color`;
//   Text: some, but not most, of the widget's rectangle is `color` (glyphs drawn, not a block);
//   Gone: hardly any of the widget's inner part is `color` (it is hidden, something else is there).
// Every widget looked at lies wholly inside the window, at either window size.
struct Look {
    enum class Kind { Fill, Text, Gone };
    Kind kind;
    EUIType screen;
    std::string path;
    glm::vec3 color;
    float inset = 0.2f;
    float width = 1.0f;  // the share of the rectangle looked at, from its left edge
};

struct Shot {
    std::string name;
    std::vector<Step> script;
    std::vector<Look> looks;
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

glm::vec3 Hex(uint32_t rgb) {
    return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}
// The screens' palette (tools/ui/uikit.py, level_done.py).
const glm::vec3 GOLD = Hex(0xffc62e);
const glm::vec3 GOOD = Hex(0x36c95a);
const glm::vec3 PRIMARY = Hex(0x2f9bff);
const glm::vec3 WARN = Hex(0xff6b4a);
const glm::vec3 SLATE = Hex(0x5b6478);
const glm::vec3 INSTA = Hex(0xd62976);
const glm::vec3 NEUTRAL = Hex(0x8c96a8);
const glm::vec3 WHITE{1.0f};

Look Fill(EUIType screen, std::string path, glm::vec3 color, float inset = 0.2f, float width = 1.0f) {
    return {Look::Kind::Fill, screen, std::move(path), color, inset, width};
}
Look Text(EUIType screen, std::string path, glm::vec3 color) {
    return {Look::Kind::Text, screen, std::move(path), color};
}
Look Gone(EUIType screen, std::string path, glm::vec3 color) {
    return {Look::Kind::Gone, screen, std::move(path), color};
}

// The result screens' parts, by screen.
constexpr EUIType DONE = EUIType::LevelDoneScreen;
constexpr EUIType FAIL = EUIType::LevelFailScreen;
constexpr EUIType CHANCE = EUIType::SecondChanceScreen;
constexpr EUIType HUD = EUIType::GamePlayHUD;

std::vector<Look> Ribbon(EUIType screen, glm::vec3 band) {
    // The band's left end: its title covers the rest.
    return {Fill(screen, "RootView/Content/Ribbon/Band", band, 0.3f, 0.1f),
            Text(screen, "RootView/Content/Ribbon/Title", WHITE),
            // The social button's face left of its glyph, and its reward tag.
            Fill(screen, "RootView/Content/Insta/Face", INSTA, 0.25f, 0.3f),
            Text(screen, "RootView/Content/Insta/Tag/Reward", WHITE)};
}
std::vector<Look> Won(std::vector<Look> more = {}) {
    std::vector<Look> looks = Ribbon(DONE, GOLD);
    looks.push_back(Fill(DONE, "RootView/Content/Stars/Middle/Face", GOLD, 0.4f));
    looks.push_back(Text(DONE, "RootView/Content/Plate/Amount", GOLD));
    looks.insert(looks.end(), more.begin(), more.end());
    return looks;
}
// A lost level's progress track is filled from its left end, past the middle in every shot.
std::vector<Look> Lost(std::vector<Look> more = {}) {
    std::vector<Look> looks = Ribbon(FAIL, SLATE);
    looks.push_back(Fill(FAIL, "RootView/Content/Progress/Track/Fill", WARN, 0.2f, 0.5f));
    looks.push_back(Fill(FAIL, "RootView/Content/Progress/Finish/Face", GOOD));
    looks.push_back(Text(FAIL, "RootView/Content/Continue", WHITE));
    looks.insert(looks.end(), more.begin(), more.end());
    return looks;
}
std::vector<Look> SecondChance() {
    return {Text(CHANCE, "RootView/Header/Title", WHITE), Text(CHANCE, "RootView/Header/Percent", GOLD),
            Fill(CHANCE, "RootView/SecondChanceRoot/Pulse/Countdown/DiscFace", GOOD, 0.3f,
                 0.3f),  // left of the icon
            Fill(CHANCE, "RootView/SecondChanceRoot/Continue/Face", GOOD),
            Text(CHANCE, "RootView/SecondChanceRoot/Continue/Caption", WHITE),
            // "No, thanks" shows a second after the screen.
            Fill(CHANCE, "RootView/NoThanks/Face", NEUTRAL),
            Text(CHANCE, "RootView/NoThanks/Caption", WHITE)};
}
constexpr EUIType MENU = EUIType::MainMenuScreen;
const std::string PANEL = "RootView/TopPanel/Settings/SettingsPanel/Buttons/";
constexpr EUIType PAUSE = EUIType::PauseScreen;
constexpr EUIType OPTIONS = EUIType::OptionsScreen;
const glm::vec3 INK = Hex(0x3a3550);
std::vector<Look> Options() {
    const std::string body = "RootView/Card/Body/";
    std::vector<Look> looks = {Text(OPTIONS, body + "Title", INK), Fill(OPTIONS, body + "Done/Face", GOOD),
                               Text(OPTIONS, body + "Done/Caption", WHITE),
                               // the volume's filled track, left of its handle
                               Fill(OPTIONS, body + "Sound/Volume/Track/FillArea/Fill", PRIMARY, 0.3f, 0.5f)};
    for (const char* row : {"Sound", "Vibration", "Fullscreen", "PauseOnFocusLoss", "ReducedMotion"})
        looks.push_back(Text(OPTIONS, body + row + "/Label", INK));
    looks.push_back(Fill(OPTIONS, body + "PauseOnFocusLoss/Switch/Track", GOOD, 0.3f, 0.3f));  // on
    return looks;
}

const Look VIDEO_OFFER_DONE = Fill(DONE, "RootView/Content/Reward/Face", GOOD);
const Look VIDEO_CAPTION_DONE = Text(DONE, "RootView/Content/Reward/Caption", WHITE);
const Look VIDEO_OFFER_FAIL = Fill(FAIL, "RootView/Content/Reward/Face", GOOD);

std::vector<Shot> Shots() {
    const int64_t S = SECOND;
    return {
        {"won",
         {{S * 3 / 10,
           [] {
               Data().AddCurrency(120);
               Play();
           }},
          {S, Win},
          {S * 26 / 10, Freeze}},
         Won()},
        {"won_gift_offer",
         {{S * 3 / 10,
           [] {
               OfferVideos();
               Play();
           }},
          {S, Win},
          {S * 24 / 10, Freeze}},
         Won({VIDEO_OFFER_DONE, VIDEO_CAPTION_DONE})},
        {"won_gift_bottle",
         {{S * 3 / 10,
           [] {
               OfferVideos();
               Play();
           }},
          {S, Win},
          {S * 23 / 10,
           [] {
               Screen<game::UiScreenLevelDone>(EUIType::LevelDoneScreen)->btnReward->Click();
               game::AdsController::Instance()->SimulateRewarded(
                   game::AdsController::ERewardedOutcome::Watched);
           }},
          {S * 34 / 10, Freeze}},
         // The claimed gift's button gives way to the bottle's stage.
         Won({Gone(DONE, "RootView/Content/Reward/Face", GOOD)})},
        {"lost",
         {{S * 3 / 10,
           [] {
               Data().SECOND_CHANCE_PROBABILITY = 0.0f;
               Play();
           }},
          {S * 12 / 10, Lose},
          {S * 135 / 100, [] { SetProgressAfterEnd(0.63f); }},
          {S * 34 / 10, Freeze}},
         Lost()},
        {"second_chance",
         {{S * 3 / 10,
           [] {
               OfferVideos();
               Play();
           }},
          {S * 12 / 10, Lose},
          {S * 135 / 100, [] { SetProgressAfterEnd(0.48f); }},
          {S * 3, Freeze}},
         SecondChance()},
        {"lost_after_second_chance",
         {{S * 3 / 10,
           [] {
               OfferVideos();
               Play();
           }},
          {S * 12 / 10, Lose},
          {S * 135 / 100, [] { SetProgressAfterEnd(0.81f); }},
          {S * 29 / 10,
           [] { Screen<game::UiScreenFail>(EUIType::SecondChanceScreen)->noThanksBtn->Click(); }},
          {S * 41 / 10, Freeze}},
         Lost({VIDEO_OFFER_FAIL})},
        {"lost_video_coins",
         {{S * 3 / 10,
           [] {
               Data().SECOND_CHANCE_PROBABILITY = 0.0f;
               OfferVideos();
               Play();
           }},
          {S * 12 / 10, Lose},
          {S * 135 / 100, [] { SetProgressAfterEnd(0.9f); }},
          {S * 27 / 10,
           [] {
               Screen<game::UiScreenLevelDone>(EUIType::LevelFailScreen)->btnReward->Click();
               game::AdsController::Instance()->SimulateRewarded(
                   game::AdsController::ERewardedOutcome::Watched);
           }},
          {S * 305 / 100, Freeze}},
         Lost({Text(FAIL, "RootView/FlyingGems/Label/Text", GOLD),
               Text(FAIL, "RootView/Counter/Amount", WHITE)})},
        {"second_chance_ja",
         {{S * 3 / 10,
           [] {
               platform::Localization::SetLanguage("ja");
               OfferVideos();
               Play();
           }},
          {S * 12 / 10, Lose},
          {S * 135 / 100, [] { SetProgressAfterEnd(0.3f); }},
          {S * 3, Freeze}},
         SecondChance()},
        {"hud",
         {{S * 3 / 10,
           [] {
               Data().AddCurrency(60);
               Play();
           }},
          {S * 8 / 10, [] { game::PlayerBottleManager::Instance()->Punch(); }},
          {S * 115 / 100, Freeze}},
         // The badges' left parts, beside their numbers.
         {Fill(HUD, "RootView/Progress/LevelA/Face", GOLD, 0.3f, 0.25f),
          Fill(HUD, "RootView/Progress/LevelB/Face", PRIMARY, 0.3f, 0.25f),
          Text(HUD, "RootView/Progress/LevelA/Number", WHITE), Text(HUD, "RootView/Coins/Amount", WHITE),
          // The pause button's grey face, left of the bar (its white bars in the middle).
          Fill(HUD, "RootView/Progress/Pause/Face", NEUTRAL, 0.3f, 0.25f)}},
        // Paused during play, the keyboard's gold ring around "Resume".
        {"pause_focus",
         {{S * 3 / 10, Play},
          {S * 8 / 10, [] { UIController::PauseGame(); }},
          {S * 9 / 10,
           [] {
               game::UIScreen* pause = UIController::Instance()->TopScreen();
               engine::ui::UiModule::Instance()->Focus().SetFocused(pause->defaultFocus.Get());
           }}},
         {Fill(PAUSE, "RootView/Card/Body/Resume/Face", GOOD),
          Text(PAUSE, "RootView/Card/Body/Resume/Caption", WHITE),
          Text(PAUSE, "RootView/Card/Body/Resume/FocusRing", GOLD)}},
        // The main menu's settings panel, open: sound, the settings page's button, privacy.
        {"menu_settings_panel",
         {{S * 3 / 10, [] { Screen<game::UiScreenMain>(EUIType::MainMenuScreen)->settingsButton->Click(); }},
          {S * 15 / 10, Freeze}},
         {Fill(MENU, PANEL + "Sound/Face", PRIMARY, 0.3f, 0.3f),
          Fill(MENU, PANEL + "Options/Face", PRIMARY, 0.3f, 0.3f),
          Fill(MENU, PANEL + "Policy/Face", NEUTRAL, 0.3f, 0.3f),
          Text(MENU, PANEL + "Options/Label/Text", WHITE)}},
        // The settings page over the main menu, in English and in Russian (the longest labels).
        {"options",
         {{S * 3 / 10, [] { UIController::ShowWindow(EUIType::OptionsScreen); }}, {S, Freeze}},
         Options()},
        {"options_ru",
         {{S * 3 / 10,
           [] {
               platform::Localization::SetLanguage("ru");
               UIController::ShowWindow(EUIType::OptionsScreen);
           }},
          {S, Freeze}},
         Options()},
    };
}

// Names the shot in test listings (instead of its bytes).
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

// The window rectangle of the widget at path under the screen's root; empty when either is missing.
std::optional<engine::ui::UiRect> WidgetRect(const Look& look) {
    UIController* ui = UIController::Instance();
    game::UIScreen* screen = !ui ? nullptr : look.screen == HUD ? ui->Hud() : ui->Instantiated(look.screen);
    engine::Transform* t = screen ? screen->transform().Find(look.path) : nullptr;
    auto* rect = t ? t->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->ScreenRect();
}

// The share of the pixels in the rectangle within a small distance of the colour.
float ShareOfColor(const engine::RgbaImage& img, const engine::ui::UiRect& r, glm::vec3 color) {
    int near = 0, all = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x, ++all)
            near += glm::distance(glm::vec3(img.At(x, y)) / 255.0f, color) < 0.15f ? 1 : 0;
    return all > 0 ? float(near) / float(all) : 0.0f;
}

void CheckLook(const engine::RgbaImage& img, const Look& look, const engine::ui::UiRect& r) {
    SCOPED_TRACE(look.path);
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_GE(r.x, -1.0f);
    EXPECT_GE(r.y, -1.0f);
    EXPECT_LE(r.x + r.width, float(img.width) + 1.0f) << "the widget runs off the right edge";
    EXPECT_LE(r.y + r.height, float(img.height) + 1.0f) << "the widget runs off the bottom edge";
    if (look.kind != Look::Kind::Text) {
        engine::ui::UiRect part = r;
        part.width *= look.width;
        part = {part.x + part.width * look.inset, part.y + part.height * look.inset,
                part.width * (1 - 2 * look.inset), part.height * (1 - 2 * look.inset)};
        const float share = ShareOfColor(img, part, look.color);
        if (look.kind == Look::Kind::Fill)
            EXPECT_GT(share, 0.6f) << "the widget is not drawn in its colour";
        else
            EXPECT_LT(share, 0.1f) << "the widget is still drawn";
    } else {
        const float share = ShareOfColor(img, r, look.color);
        EXPECT_GT(share, 0.02f) << "no text drawn";
        EXPECT_LT(share, 0.6f) << "a block of the text's colour, not glyphs";
    }
}

// The script plays in a small window (only the pictures are looked at, and every frame drawn in
// software costs its pixels); then the same run goes on into a 540 x 960 and a 1080 x 1920 target
// (the same shape, so the same layout scaled) for the pictures, which also saves playing the
// script again for the second size.
constexpr glm::ivec2 SCRIPT_SIZE{270, 480};
constexpr glm::ivec2 SIZES[] = {{540, 960}, {1080, 1920}};

class ResultScreenshots : public ::testing::TestWithParam<Shot> {};

TEST_P(ResultScreenshots, ShowsTheScreenAsAPlayerSeesIt) {
    std::string why;
    if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "screenshot tests need a display: " << why;
    const Shot& shot = GetParam();
    game::RegisterResultScreenComponents();

    const support::ScratchDir dir("hf-results-shot");
    std::vector<std::string> files;
    for (glm::ivec2 size : SIZES) {
        files.push_back(std::string(HF_TEST_OUTPUT_DIR) + "/" + shot.name + "_" + std::to_string(size.x) +
                        "x" + std::to_string(size.y) + ".png");
        fs::remove(files.back());
    }

    app::LaunchOptions o;
    o.quiet = true;
    o.seed = 5;
    o.dataDir = dir.Path();
    o.width = SCRIPT_SIZE.x;
    o.height = SCRIPT_SIZE.y;
    o.frames = 1500;  // ends a run whose script hangs; a finished one quits after its pictures

    // Each picture is taken a few frames after the last step (time stands still by then), with
    // the widgets' rectangles as the layout has them in that frame.
    constexpr int64_t SETTLE_FRAMES = 6;
    int64_t menuFrame = -1, nextShotAt = -1;
    size_t next = 0, shots = 0;
    std::vector<std::vector<std::optional<engine::ui::UiRect>>> rects(std::size(SIZES));
    app::HostHooks hooks;
    hooks.virtualClock = true;
    hooks.beforeFrame = [&](engine::World&, int64_t frame) {
        UIController* ui = UIController::Instance();
        if (menuFrame < 0) {
            if (!ui || !ui->TopScreen()) return;
            menuFrame = frame;
            // Consent given, so the consent banner stays away from these pictures.
            Data().AdsAllowed = Data().AnaliticsAllowed = Data().GDPRShown = true;
        }
        // The first level's tutorial hint stops time until a tap; the script taps through it.
        if (next < shot.script.size() && game::UITutorial::Active()) game::UITutorial::Unfreeze();
        const int64_t now = frame - menuFrame;
        while (next < shot.script.size() && now >= shot.script[next].frame) shot.script[next++].run();
        if (next < shot.script.size() || now < shot.script.back().frame + SETTLE_FRAMES) return;
        engine::RenderSystem* renderer = engine::RenderSystem::Instance();
        if (shots == std::size(SIZES)) {
            if (!renderer->ScreenshotPending()) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            return;
        }
        if (nextShotAt < 0) nextShotAt = now + 2;
        // Two frames at each size before its picture, for the layout and the text to follow.
        if (now == nextShotAt - 2) renderer->SetOffscreenTarget(SIZES[shots].x, SIZES[shots].y);
        if (now == nextShotAt) {
            for (const Look& look : shot.looks) rects[shots].push_back(WidgetRect(look));
            renderer->RequestScreenshot(files[shots], 1);
            nextShotAt = now + 3;
            ++shots;
        }
    };
    game::NSGameData::GameData::ResetForTests();  // each picture starts from a fresh saved state
    const app::RunResult result = app::RunGame(o, hooks);
    engine::Time::SetTimeScale(1.0f);
    game::AdsController::ResetForTests();
    platform::Localization::SetLanguage("en");
    ASSERT_EQ(result.exitCode, 0) << result.message;
    ASSERT_EQ(shots, std::size(SIZES)) << "the script did not finish before frame " << o.frames;

    for (size_t s = 0; s < std::size(SIZES); ++s) {
        SCOPED_TRACE(files[s]);
        std::optional<engine::RgbaImage> img = engine::RgbaImage::ReadPng(files[s], &why);
        ASSERT_TRUE(img) << why;
        ASSERT_EQ(img->width, SIZES[s].x);
        ASSERT_EQ(img->height, SIZES[s].y);
        for (size_t i = 0; i < shot.looks.size(); ++i) {
            ASSERT_TRUE(rects[s][i]) << "no widget " << shot.looks[i].path;
            CheckLook(*img, shot.looks[i], *rects[s][i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenshots, ::testing::ValuesIn(Shots()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
