// The UI through the real hosts: taps injected into the input of a headless run reach the
// scene's widgets, and the window host draws the UI and the debug panel over the 3D picture.
// The window tests run under Xvfb when there is no display, and skip without one.

#include "TestDisplay.h"
#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/window/Input.h"
#include "engine/window/Window.h"
#include "tests/support/ScratchDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The test scene's layout on the default 540 x 960 window (half a pixel per reference unit).
constexpr glm::vec2 BANNER_EDGE{55, 150};   // inside the banner, left of its title
constexpr glm::vec2 TITLE_BOX_MIN{65, 90};  // the title's rectangle
constexpr glm::vec2 TITLE_BOX_MAX{475, 210};
constexpr glm::vec2 OPEN_SKY{30, 330};     // only the 3D background here
constexpr glm::vec2 CRATE{230, 550};       // the crate in the middle of the scene
constexpr glm::vec2 PLAY_LABEL{270, 800};  // the centre of the Play button

app::LaunchOptions UiTestRun(const std::string& dataDir) {
    app::LaunchOptions o;
    o.scene = "ui-test";
    o.quiet = true;
    o.seed = 3;
    o.dataDir = dataDir;
    return o;
}

glm::vec3 Rgb(glm::u8vec4 p) {
    return glm::vec3(p) / 255.0f;
}

// The average colour of a small square around a pixel.
glm::vec3 Around(const engine::RgbaImage& img, glm::vec2 p, int r = 3) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = int(p.y) - r; y <= int(p.y) + r; ++y)
        for (int x = int(p.x) - r; x <= int(p.x) + r; ++x, ++n) sum += Rgb(img.At(x, y));
    return sum / float(n);
}

// The share of pixels in a rectangle for which test holds.
template <typename Test>
float Share(const engine::RgbaImage& img, glm::vec2 min, glm::vec2 max, Test test) {
    int hits = 0, n = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
        for (int x = int(min.x); x < int(max.x); ++x, ++n) hits += test(Rgb(img.At(x, y)));
    return n ? float(hits) / float(n) : 0.0f;
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.08f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

const glm::vec3 ORANGE = glm::vec3(0xff, 0x9a, 0x1f) / 255.0f;  // the banner's colour

TEST(UiHostRunTest, InjectedTapsClickTheButtonOrFallToTheBackground) {
    using engine::ui::Button;
    using engine::ui::RectTransform;
    int clicks = 0, background = 0;
    std::optional<glm::vec2> button;
    int64_t tapFrame = -1;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World& world, int64_t frame) {
        if (!button) {
            engine::GameObject* o = world.Find("Play Button");
            if (!o) return;  // the scene is still loading
            o->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
            engine::ui::UiModule::Instance()->BackgroundTapped.Add([&](glm::vec2) { ++background; });
            button = o->GetComponent<RectTransform>()->ScreenRect().Center();
            tapFrame = frame + 1;
        }
        if (frame == tapFrame) engine::Input::InjectTap(*button);
        if (frame == tapFrame + 10) engine::Input::InjectTap(OPEN_SKY);
    };
    const support::ScratchDir dataDir("hf-uihost-headless");
    app::LaunchOptions o = UiTestRun(dataDir.Path());
    o.headless = true;
    o.frames = 40;
    const app::RunResult result = app::RunGame(o, hooks);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    ASSERT_TRUE(button) << "the scene never showed its Play Button";
    EXPECT_NEAR(button->x, PLAY_LABEL.x, 2);
    EXPECT_NEAR(button->y, PLAY_LABEL.y, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(background, 1);
}

class UiWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "the window tests need a display: " << why;
    }
    // Runs the window host on the test scene until the screenshot of frame `afterFrames` is
    // written, and reads it back.
    engine::RgbaImage Shoot(const std::string& name, int64_t afterFrames, const app::HostHooks& hooks = {}) {
        scratch.emplace("hf-uihost-" + name);
        dataDir = scratch->Path();
        const std::string file = (fs::path(HF_TEST_OUTPUT_DIR) / (name + ".png")).string();
        fs::remove(file);
        app::LaunchOptions o = UiTestRun(dataDir.string());
        o.screenshot = file;
        o.afterFrames = afterFrames;
        const app::RunResult result = app::RunGame(o, hooks);
        EXPECT_EQ(result.exitCode, 0) << result.message;
        std::string error;
        std::optional<engine::RgbaImage> image = engine::RgbaImage::ReadPng(file, &error);
        EXPECT_TRUE(image) << error;
        return image.value_or(engine::RgbaImage{});
    }
    std::optional<support::ScratchDir> scratch;
    fs::path dataDir;
};

TEST_F(UiWindowTest, ScreenshotShowsTheUiOverThe3dScene) {
    const engine::RgbaImage img = Shoot("ui-over-scene", 3);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_TRUE(Near(Around(img, BANNER_EDGE), ORANGE)) << "the banner image";
    // The title: white letters on the orange banner.
    const float letters = Share(img, TITLE_BOX_MIN, TITLE_BOX_MAX,
                                [](glm::vec3 c) { return glm::all(glm::greaterThan(c, glm::vec3(0.9f))); });
    const float banner =
        Share(img, TITLE_BOX_MIN, TITLE_BOX_MAX, [](glm::vec3 c) { return Near(c, ORANGE); });
    EXPECT_GT(letters, 0.12f) << "the title's letters";
    EXPECT_GT(banner, 0.3f) << "the banner between the letters";
    // Around the widgets the 3D scene shows: the camera's blue sky and the red crate.
    const glm::vec3 sky = Around(img, OPEN_SKY);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the sky";
    const glm::vec3 crate = Around(img, CRATE);
    EXPECT_GT(crate.r, crate.g + 0.3f) << "the crate";
    // The Play button's blue label on its white face.
    const float label = Share(img, PLAY_LABEL - glm::vec2(120, 25), PLAY_LABEL + glm::vec2(120, 25),
                              [](glm::vec3 c) { return c.b > c.r + 0.25f; });
    EXPECT_GT(label, 0.1f) << "the button's label";
}

// Puts an event in the window's queue; the window reads it in the next frame.
void Push(Uint32 type, int x = 0, int y = 0, SDL_Scancode key = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

TEST_F(UiWindowTest, F1OpensTheDebugPanelWhichTakesOnlyTheClicksOnIt) {
    // Frames: 1 F1; 3 the mouse moves over the panel; 6 a click there; 8 the mouse moves to
    // the Play button; 11 a click there. Each step leaves the window and ImGui a few frames.
    constexpr glm::ivec2 ON_PANEL{240, 500};
    bool gameSawF1 = false;
    int clicks = 0, background = 0;
    bool listening = false;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World& world, int64_t frame) {
        gameSawF1 =
            gameSawF1 || engine::Input::GetKeyDown(engine::Key::F1) || engine::Input::GetKey(engine::Key::F1);
        if (!listening) {
            engine::GameObject* o = world.Find("Play Button");
            if (!o) return;
            o->GetComponent<engine::ui::Button>()->onClick.Add([&] { ++clicks; });
            engine::ui::UiModule::Instance()->BackgroundTapped.Add([&](glm::vec2) { ++background; });
            listening = true;
        }
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        switch (frame) {
            case 1:
                Push(SDL_KEYDOWN, 0, 0, SDL_SCANCODE_F1);
                Push(SDL_KEYUP, 0, 0, SDL_SCANCODE_F1);
                break;
            case 3:
                SDL_WarpMouseInWindow(window, ON_PANEL.x, ON_PANEL.y);
                break;
            case 6:
                Push(SDL_MOUSEBUTTONDOWN, ON_PANEL.x, ON_PANEL.y);
                Push(SDL_MOUSEBUTTONUP, ON_PANEL.x, ON_PANEL.y);
                break;
            case 8:
                SDL_WarpMouseInWindow(window, int(PLAY_LABEL.x), int(PLAY_LABEL.y));
                break;
            case 11:
                Push(SDL_MOUSEBUTTONDOWN, int(PLAY_LABEL.x), int(PLAY_LABEL.y));
                Push(SDL_MOUSEBUTTONUP, int(PLAY_LABEL.x), int(PLAY_LABEL.y));
                break;
            default:
                break;
        }
    };
    const engine::RgbaImage img = Shoot("debug-panel", 14, hooks);
    ASSERT_EQ(img.width, 540);
    EXPECT_FALSE(gameSawF1);
    EXPECT_EQ(background, 0) << "the click on the panel stays with the panel";
    EXPECT_EQ(clicks, 1) << "the click beside the panel reaches the game";
    // The panel opens at ImGui's default place for a new window, dark over the bright scene.
    auto dark = [](glm::vec3 c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f; };
    EXPECT_GT(Share(img, {70, 100}, {400, 560}, dark), 0.4f) << "the debug panel";
    EXPECT_LT(Share(img, {440, 600}, {530, 700}, dark), 0.05f) << "the game beside it";
    // ImGui keeps its window settings in the configuration folder (here: the data folder).
    EXPECT_TRUE(fs::exists(dataDir / "imgui.ini"));
}

TEST_F(UiWindowTest, FullscreenIsRememberedForTheNextStart) {
    scratch.emplace("hf-uihost-fullscreen");
    app::LaunchOptions o = UiTestRun(scratch->Path());
    o.frames = 6;
    std::optional<bool> fullscreenAtStart;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World&, int64_t frame) {
        engine::Window* window = engine::Window::Active();
        ASSERT_NE(window, nullptr);
        if (frame == 0) fullscreenAtStart = window->IsFullscreen();
        if (frame == 1) {
            Push(SDL_KEYDOWN, 0, 0, SDL_SCANCODE_F11);
            Push(SDL_KEYUP, 0, 0, SDL_SCANCODE_F11);
        }
    };
    app::RunResult result = app::RunGame(o, hooks);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(fullscreenAtStart, std::optional<bool>(false)) << "a first start opens a window";

    // The next start opens fullscreen; F11 there goes back to the window, which the one after keeps.
    fullscreenAtStart.reset();
    result = app::RunGame(o, hooks);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(fullscreenAtStart, std::optional<bool>(true));
    fullscreenAtStart.reset();
    o.frames = 1;
    result = app::RunGame(o, hooks);
    EXPECT_EQ(fullscreenAtStart, std::optional<bool>(false));
}

}  // namespace
