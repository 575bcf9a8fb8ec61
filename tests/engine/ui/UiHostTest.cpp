// The UI in the game's hosts: recording into the renderer's 2D layer, the per-frame drawing
// hook, the screen and pointer handed over from the window's input, and the host's frame loop.

#include "UiTestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/PreviewImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvasRenderer.h"
#include "engine/ui/UiRenderHook.h"
#include "engine/window/Input.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui::testing {
namespace {

// ---- UiCanvasRenderer ----

TEST(UiCanvasRendererTest, RecordsBatchesWithTheirTextureAndScissor) {
    // The adapter draws nothing itself: its Draw calls append vertices and commands to this
    // canvas, which the test then reads back.
    Canvas2D canvas;
    UiCanvasRenderer r;
    r.SetCanvas(&canvas);
    // A8 has one byte per texel, so four bytes fill the 2 x 2 texture.
    const std::vector<uint8_t> coverage = {0, 64, 128, 255};
    const TextureHandle glyphs = r.CreateTexture(2, 2, UiTextureFormat::A8, coverage);
    const UiVertex tri[3] = {{{10, 20}, {0, 0}, {1, 0, 0, 1}},
                             {{50, 20}, {1, 0}, {0, 1, 0, 0.5f}},
                             {{10, 60}, {0, 1}, {0, 0, 1, 1}}};
    const uint32_t idx[3] = {0, 1, 2};
    r.BeginFrame(540, 960);
    // The first batch has a texture and a clip rectangle, the second neither, which shows that
    // state from one draw does not leak into the next.
    r.Draw(tri, idx, glyphs, {12, 22, 30, 40, true});
    r.Draw(tri, idx, NO_TEXTURE, {});
    r.EndFrame();

    const auto commands = canvas.Commands();
    // The checks below index both commands, so the test stops if the count is wrong.
    ASSERT_EQ(commands.size(), 2u);
    const std::shared_ptr<Texture> t = r.TextureOf(glyphs);
    ASSERT_TRUE(t);
    // The command must hold the very texture object behind the handle, not an equal copy.
    EXPECT_EQ(commands[0].texture, t);
    EXPECT_EQ(t->Format(), TextureFormat::A8);
    EXPECT_EQ(std::vector<uint8_t>(t->Pixels().begin(), t->Pixels().end()), coverage);
    // Atlases are sampled on screen as they are: smooth, clamped at their edges, one level.
    EXPECT_EQ(t->filter, TextureFilter::Linear);
    EXPECT_EQ(t->wrap, TextureWrap::Clamp);
    EXPECT_FALSE(t->mipmaps);
    EXPECT_EQ(commands[0].scissor, (PixelRect{12, 22, 30, 40}));
    EXPECT_EQ(commands[1].texture, nullptr);
    EXPECT_FALSE(commands[1].scissor);
    EXPECT_FALSE(canvas.Scissor()) << "later recorders start unclipped";

    // Each draw adds its three vertices, and position, uv and colour must arrive unchanged.
    ASSERT_EQ(canvas.Vertices().size(), 6u);
    EXPECT_EQ(canvas.Vertices()[1].position, glm::vec2(50, 20));
    EXPECT_EQ(canvas.Vertices()[2].uv, glm::vec2(0, 1));
    EXPECT_EQ(canvas.Vertices()[1].color, glm::vec4(0, 1, 0, 0.5f));
}

TEST(UiCanvasRendererTest, UpdateWritesOnlyItsRectangle) {
    UiCanvasRenderer r;
    // Created without data, the texture starts as zeros, which the expected bytes below rely on.
    const TextureHandle h = r.CreateTexture(3, 2, UiTextureFormat::Rgba8, {});
    const std::shared_ptr<Texture> t = r.TextureOf(h);
    const uint64_t before = t->Version();
    const std::vector<uint8_t> texels = {1, 2, 3, 4, 5, 6, 7, 8};
    r.UpdateTexture(h, 1, 1, 2, 1, texels);
    EXPECT_GT(t->Version(), before) << "the next draw uploads it";
    std::vector<uint8_t> expected(3 * 2 * 4, 0);
    // The rectangle starts at column 1 of row 1 in a texture 3 wide, so its first byte is (3 + 1)
    // * 4 = 16, and the eight new bytes fill 16 to 23 of 24.
    std::copy(texels.begin(), texels.end(), expected.begin() + (3 + 1) * 4);
    EXPECT_EQ(std::vector<uint8_t>(t->Pixels().begin(), t->Pixels().end()), expected);

    const uint64_t after = t->Version();
    // Column 2 plus a width of 2 passes the texture's width of 3. A debug build must die with this
    // message, in a child process, while a release build runs the call here and must leave the
    // version as it was.
    EXPECT_DEBUG_DEATH(r.UpdateTexture(h, 2, 1, 2, 1, texels), "outside");
    EXPECT_EQ(t->Version(), after);
    // The test still holds the texture through t, so the null below shows that the adapter has
    // forgotten the handle.
    r.DestroyTexture(h);
    EXPECT_EQ(r.TextureOf(h), nullptr);
    EXPECT_EQ(r.LiveTextureCount(), 0u);
}

// ---- The drawing hook and previews ----

class UiDrawingTest : public UiTestWorld {
protected:
    // The banner needs a colour sprite and the title needs glyphs, so drawing this UI involves
    // both texture formats that the tests look for.
    void SetUp() override {
        Screen::SetDrawableSize(540, 960);
        canvas = MakeCanvas("Canvas");
        auto* banner =
            MakeCentered("Banner", canvas, {0, 400}, {800, 300})->gameObject().AddComponent<Image>();
        banner->sprite = "rounded:30";
        auto* title = MakeFull("Title", banner)->gameObject().AddComponent<Text>();
        title->text = "Houseflip";
        title->fontSize = 90;
    }

    Canvas* canvas = nullptr;
};

TEST_F(UiDrawingTest, HookDrawsTheUiEachFrameUntilItIsGone) {
    std::unique_ptr<RenderSystem> renderer = RenderSystem::CreateNull();
    // As a module the renderer takes part in the world's frames, which is how Frame reaches
    // DrawUi. The test still owns it.
    world.AddModule(renderer.get());
    // The hook is held by pointer so that it can be destroyed in mid-test while the renderer lives
    // on.
    auto hook = std::make_unique<UiRenderHook>(world, ui, *renderer);
    std::vector<TextureFormat> formats;
    size_t commandsSeen = 0;
    // Listens after the hook, so it sees what the hook recorded this frame.
    renderer->DrawUi.Add([&](Canvas2D& c) {
        commandsSeen = c.Commands().size();
        // The list is rebuilt on each call, so it describes the latest frame alone.
        formats.clear();
        for (const Canvas2D::Command& cmd : c.Commands())
            if (cmd.texture) formats.push_back(cmd.texture->Format());
    });

    Frame();
    EXPECT_GE(commandsSeen, 2u);
    EXPECT_NE(std::find(formats.begin(), formats.end(), TextureFormat::Rgba8), formats.end()) << "the sprite";
    EXPECT_NE(std::find(formats.begin(), formats.end(), TextureFormat::A8), formats.end()) << "the glyphs";
    EXPECT_GE(hook->Adapter().LiveTextureCount(), 2u);

    // With the hook gone the renderer still raises DrawUi, and the listener overwrites its count
    // with 0.
    hook.reset();
    Frame();
    EXPECT_EQ(commandsSeen, 0u);
    // The renderer is a local and dies before the fixture's world, so it must be taken out first.
    world.RemoveModule(renderer.get());
}

// Built for pixels only, the hook leaves the UI alone under a renderer that draws none.
TEST_F(UiDrawingTest, HookForPixelsBuildsNothingUnderTheNullRenderer) {
    std::unique_ptr<RenderSystem> renderer = RenderSystem::CreateNull();
    world.AddModule(renderer.get());
    UiRenderHook hook(world, ui, *renderer, UiRenderHook::Drawing::WhenPixelsAreDrawn);
    // Starting at 1 makes the later 0 meaningful: the listener must have run and found an empty
    // canvas.
    size_t commandsSeen = 1;
    renderer->DrawUi.Add([&](Canvas2D& c) { commandsSeen = c.Commands().size(); });
    Frame();
    EXPECT_EQ(commandsSeen, 0u);
    EXPECT_EQ(hook.Adapter().LiveTextureCount(), 0u);
    world.RemoveModule(renderer.get());
}

TEST_F(UiDrawingTest, PreviewDrawsItsCameraInTheWidgetsRectangle) {
    GameObject* cameraObject = world.CreateObject("Preview Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->preview = true;
    RectTransform* slot = MakeCentered("Slot", canvas, {0, -300}, {400, 400});
    slot->gameObject().AddComponent<PreviewImage>()->camera = cameraObject;
    // This object exists but has no Camera component, so the second widget points at something it
    // cannot show.
    GameObject* lonely = world.CreateObject("No Camera");
    MakeCentered("Broken", canvas, {0, -700}, {100, 100})->gameObject().AddComponent<PreviewImage>()->camera =
        lonely;

    // The UI is recorded straight into a local canvas, so neither a render system nor a hook is
    // involved.
    Canvas2D frame;
    UiCanvasRenderer r;
    r.SetCanvas(&frame);
    ui.Draw(world, r);

    std::vector<const Canvas2D::Command*> previews;
    for (const Canvas2D::Command& c : frame.Commands())
        if (c.kind == Canvas2D::Command::Kind::Preview) previews.push_back(&c);
    ASSERT_EQ(previews.size(), 1u) << "the widget without a camera shows nothing";
    EXPECT_EQ(previews[0]->camera, camera);
    // The slot is centred at {0, -300} and measures 400 x 400 units, which gives a rectangle of
    // 200 x 200 pixels with its corner at (170, 530).
    const UiRect expected = slot->ScreenRect();
    EXPECT_EQ(previews[0]->rect, (PixelRect{expected.x, expected.y, expected.width, expected.height}));
    // In the drawing order: after the banner and its title, which were drawn before it.
    EXPECT_EQ(frame.Commands().front().kind, Canvas2D::Command::Kind::Triangles);
    // Comparing addresses shows that the preview is the last command, so the widget without a
    // camera, which comes after it, recorded nothing.
    EXPECT_EQ(&frame.Commands().back(), previews[0]);
}

// ---- Screen and pointer from the window's input ----

class UiInputFeedTest : public UiTestWorld {
public:
    // These two are public because the case table's lambdas call them through a reference to this
    // base fixture, which a derived test could not do with protected members.
    glm::vec2 OnPlay() const { return play->ScreenRect().Center(); }
    // The button is 100 pixels high at 540 x 960, so 200 pixels further down is well outside it.
    glm::vec2 BesidePlay() const { return OnPlay() + glm::vec2(0, 200); }

protected:
    void SetUp() override {
        // Input is static state shared by the whole process, so it is cleared before and after
        // each test.
        Input::Reset();
        Screen::SetDrawableSize(540, 960);
        Canvas* canvas = MakeCanvas("Canvas");
        play = MakeCentered("Play", canvas, {0, 0}, {400, 200});
        play->gameObject().AddComponent<Image>();
        play->gameObject().AddComponent<Button>()->onClick.Add([this] { taps.push_back("Play"); });
        ui.BackgroundTapped.Add([this](glm::vec2) { taps.push_back("background"); });
        // Injected events go in through an input step, the point in the frame where a host would
        // feed its own. The check for an empty function allows frames without input.
        _loop.AddInputStep([this](int64_t) {
            if (_input) _input();
        });
    }
    void TearDown() override {
        Input::Reset();
        // One test switches to a wide window, so the usual size is put back for those that follow.
        Screen::SetDrawableSize(540, 960);
    }
    // One host frame with this input injected.
    void HostFrame(const std::function<void()>& input) {
        // The function replaces that of the previous frame, so its events are injected once.
        _input = input;
        _loop.RunFrame();
    }
    RectTransform* play = nullptr;
    std::vector<std::string> taps;

private:
    std::function<void()> _input;
    FrameLoop _loop{world, ui};
};

TEST_F(UiInputFeedTest, TapsReachTheWidgetUnderThemOrTheBackground) {
    struct Case {
        const char* what;
        // Each entry is the input of one frame, so a press and its release can fall into the same
        // frame or into two.
        std::vector<std::function<void(UiInputFeedTest&)>> frames;
        std::vector<std::string> taps;
    };
    using T = UiInputFeedTest;
    const std::vector<Case> cases = {
        {"a click on the button", {[](T& t) { Input::InjectTap(t.OnPlay()); }}, {"Play"}},
        {"a click beside it", {[](T& t) { Input::InjectTap(t.BesidePlay()); }}, {"background"}},
        {"a finger tap on it",
         {[](T& t) { Input::Finger(PointerPhase::Down, 77, t.OnPlay()); },
          [](T& t) { Input::Finger(PointerPhase::Up, 77, t.OnPlay()); }},
         {"Play"}},
        {"two clicks within one frame",
         {[](T& t) {
             // Both taps must arrive, so it is not enough for the UI to see the pointer's state at
             // the end of the frame.
             Input::InjectTap(t.OnPlay());
             Input::InjectTap(t.OnPlay());
         }},
         {"Play", "Play"}},
        {"a click that starts on it and moves away first",
         {[](T& t) {
             // The button took the press, so letting go elsewhere is neither a click nor a tap on
             // the background.
             Input::MouseButton(true, t.OnPlay());
             Input::MouseMove(t.BesidePlay());
             Input::MouseButton(false, t.BesidePlay());
         }},
         {}},
        {"pressed beside it, released on it",
         {[](T& t) {
             // The press decides who gets the tap: it began on the background, so a release over
             // the button does not click it.
             Input::MouseButton(true, t.BesidePlay());
             Input::MouseButton(false, t.OnPlay());
         }},
         {"background"}},
        {"the space bar with the mouse resting on it",
         {[](T& t) {
              // The mouse is placed on the button on purpose: a key press must count as a
              // background tap and not as a click at the pointer.
              Input::MouseMove(t.OnPlay());
              Input::KeyEvent(Key::Space, true);
          },
          [](T&) { Input::KeyEvent(Key::Space, false); }},
         {"background"}},
        {"a controller's A button with the mouse on it",
         {[](T& t) {
              Input::MouseMove(t.OnPlay());
              Input::ControllerAButton(0, true);
          },
          [](T&) { Input::ControllerAButton(0, false); }},
         {"background"}},
    };
    for (const Case& c : cases) {
        // A mouse position or a held press from one case would otherwise carry over into the next.
        Input::Reset();
        taps.clear();
        for (const auto& step : c.frames) HostFrame([&] { step(*this); });
        // One more frame without input gives a late or doubled tap the chance to show up in the
        // list.
        HostFrame({});
        EXPECT_EQ(taps, c.taps) << c.what;
    }
}

TEST_F(UiInputFeedTest, HeldPressFollowsThePointerAcrossFrames) {
    HostFrame([&] { Input::MouseButton(true, OnPlay()); });
    EXPECT_TRUE(ui.IsPointerCaptured());
    // Leaving the button while the press is held does not cancel it: the pointer comes back in the
    // next frame, and the release still clicks.
    HostFrame([&] { Input::MouseMove(BesidePlay()); });
    HostFrame([&] { Input::MouseMove(OnPlay()); });
    EXPECT_TRUE(taps.empty()) << "nothing clicks before the release";
    HostFrame([&] { Input::MouseButton(false, OnPlay()); });
    EXPECT_FALSE(ui.IsPointerCaptured());
    EXPECT_EQ(taps, std::vector<std::string>{"Play"});
}

TEST_F(UiInputFeedTest, UiLaysOutForThePlayAreaOfAWideWindow) {
    // A landscape window: the play area is a centred portrait strip, and pointer positions are
    // relative to it.
    Screen::SetDrawableSize(1920, 1080);
    // The new window size reaches UiScreen when a frame runs, so one is needed before the layout
    // is checked.
    HostFrame({});
    EXPECT_EQ(UiScreen::Size(), glm::ivec2(Screen::Width(), Screen::Height()));
    EXPECT_EQ(UiScreen::SafeArea(), (UiRect{0, 0, float(Screen::Width()), float(Screen::Height())}));
    // Width and Height are those of the play area, not of the 1920 x 1080 window, so this is the
    // middle of the strip.
    const glm::vec2 center(Screen::Width() * 0.5f, Screen::Height() * 0.5f);
    EXPECT_NEAR(OnPlay().x, center.x, 1.0f);
    EXPECT_NEAR(OnPlay().y, center.y, 1.0f);
    HostFrame([&] { Input::InjectTap(center); });
    EXPECT_EQ(taps, std::vector<std::string>{"Play"});
}

// ---- The host's frame loop ----

// Writes what happens in a frame into one list, so a test reads the order.
class FrameRecorder : public Component {
public:
    // Update uses this without a check, so it must be set before the first frame. SetUp does so as
    // it adds the component.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("world"); }
};

class RecordingSource : public FrameSource {
public:
    // The source keeps a reference to the list, so the list must outlive it.
    explicit RecordingSource(std::vector<std::string>& log) : _log(log) {}
    void Pump() override {
        // The base class still does its own work, and the entry is written once that is finished.
        FrameSource::Pump();
        _log.push_back("pump");
    }
    void Present() override { _log.push_back("present"); }
    // With closeAfter at 3 the first three questions get false and the fourth gets true, so a loop
    // that asks before each frame runs three. The count keeps rising, so the source stays closed.
    // A negative value skips the counting.
    bool Closed() const override { return closeAfter >= 0 && ++_asked > closeAfter; }
    int closeAfter = -1;  // closes once asked this many times

private:
    std::vector<std::string>& _log;
    // Mutable because Closed is const but has to count how often it was asked.
    mutable int _asked = 0;
};

class FrameLoopTest : public UiTestWorld {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetDrawableSize(540, 960);
        world.CreateObject("Recorder")->AddComponent<FrameRecorder>()->log = &log;
        RectTransform* button = MakeCentered("Button", MakeCanvas("Canvas"), {0, 0}, {400, 200});
        button->gameObject().AddComponent<Image>();
        button->gameObject().AddComponent<Button>()->onClick.Add([this] { log.push_back("click"); });
        // Taken once here, in window pixels, so an input step can tap the button without looking
        // it up.
        buttonCentre = button->ScreenRect().Center();
    }
    void TearDown() override { Input::Reset(); }
    std::vector<std::string> log;
    glm::vec2 buttonCentre{0.0f};
};

TEST_F(FrameLoopTest, AFramesInputReachesTheUiBeforeTheWorldRunsIt) {
    RecordingSource source(log);
    FrameLoop loop(world, ui, FrameLoop::Options{}, &source);
    loop.AddInputStep([&](int64_t frame) {
        log.push_back("input " + std::to_string(frame));
        // Frames are numbered from 0, so the tap falls into the second frame, the one whose order
        // is checked.
        if (frame == 1) Input::InjectTap(buttonCentre);
    });
    loop.AddInputStep([&](int64_t frame) { log.push_back("second input " + std::to_string(frame)); });
    loop.AddAfterFrame([&](int64_t frame) { log.push_back("after " + std::to_string(frame)); });
    loop.RunFrame();
    // The first frame serves to settle the layout, and its entries are dropped so that the list
    // holds exactly one frame.
    log.clear();
    loop.RunFrame();
    // Input steps run in the order they were added, and the click comes before the world's update,
    // so game code sees a tap in the frame it was made.
    EXPECT_EQ(log, (std::vector<std::string>{"pump", "input 1", "second input 1", "click", "world", "present",
                                             "after 1"}));
    EXPECT_EQ(loop.FramesRun(), 2);
}

TEST_F(FrameLoopTest, RunStopsAtTheFrameLimitTheClosedSourceOrACondition) {
    struct Case {
        const char* what;
        int64_t frameLimit;
        int closeAfter;     // the source closes once asked this often; -1 never
        int64_t stopAfter;  // the condition holds once this many frames ran; -1 never
        int64_t frames;
    };
    for (const Case& c :
         {Case{"the frame limit", 5, -1, -1, 5}, Case{"no frames at a limit of 0", 0, -1, -1, 0},
          Case{"the source closing", -1, 3, -1, 3}, Case{"a stop condition", 9, -1, 4, 4},
          Case{"the first to hold", 2, -1, 4, 2}}) {
        RecordingSource source(log);
        source.closeAfter = c.closeAfter;
        FrameLoop::Options options;
        options.frameLimit = c.frameLimit;
        FrameLoop loop(world, ui, options, &source);
        // The condition reads the loop's own counter, so with stopAfter at 4 it begins to hold
        // after the fourth frame.
        loop.AddStopCondition([&] { return c.stopAfter >= 0 && loop.FramesRun() >= c.stopAfter; });
        EXPECT_EQ(loop.Run(), c.frames) << c.what;
        // The reason to stop must still hold after Run has returned.
        EXPECT_TRUE(loop.ShouldStop()) << c.what;
    }
}

TEST_F(FrameLoopTest, TheFirstFrameHasItsOwnLengthAndTheVirtualClockTheRest) {
    FrameLoop::Options options;
    options.firstFrameSeconds = 0.05;
    // Four frames make one of 0.05 seconds and three of the virtual length, which is the sum
    // checked below.
    options.frameLimit = 4;
    FrameLoop loop(world, ui, options);
    loop.Run();
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.05 + 3 * Time::VIRTUAL_FRAME_SECONDS, 1e-9);
}

}  // namespace
}  // namespace engine::ui::testing
