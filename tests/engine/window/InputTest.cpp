/*
 * Feeds raw mouse, finger, key and controller events into the static Input class and reads back
 * taps, keys, the back action and the event list; a last test checks which addresses OpenUrl hands
 * to its opener. Input keeps its state between calls, so the fixture resets it around a test and
 * opens a first frame. Down, up and back signals last until the next BeginFrame, while held states
 * carry over it, so a test calls BeginFrame where a new frame must start.
 */
#include "engine/render/Screen.h"
#include "engine/window/Input.h"
#include "engine/window/OpenUrl.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputFrame : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::BeginFrame();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputFrame, ClicksTouchesSpaceAndControllerAAreTaps) {
    struct Source {
        const char* name;
        void (*press)(bool down);
    } sources[] = {
        {"mouse",
         [](bool d) {
             Input::MouseButton(d, {10, 20});
         }},
        {"touch",
         [](bool d) {
             Input::Finger(d ? PointerPhase::Down : PointerPhase::Up, 77, {10, 20});
         }},
        {"space", [](bool d) { Input::KeyEvent(Key::Space, d); }},
        {"controller A", [](bool d) { Input::ControllerAButton(3, d); }},
    };
    // Runs one press and release through four sources that must look alike to TapDown, TapHeld and
    // TapUp.
    for (const Source& s : sources) {
        // Clears the up signal left by the previous source, whose release came after the last
        // BeginFrame.
        Input::BeginFrame();
        s.press(true);
        EXPECT_TRUE(Input::TapDown()) << s.name;
        EXPECT_TRUE(Input::TapHeld()) << s.name;
        Input::BeginFrame();
        EXPECT_FALSE(Input::TapDown()) << s.name << ": down lasts one frame";
        EXPECT_TRUE(Input::TapHeld()) << s.name;
        s.press(false);
        EXPECT_TRUE(Input::TapUp()) << s.name;
        EXPECT_FALSE(Input::TapHeld()) << s.name;
    }
    Input::BeginFrame();
    Input::KeyEvent(Key::Return, true);
    Input::ControllerBButton(3, true);
    EXPECT_FALSE(Input::TapDown()) << "other keys and buttons are not taps";
}

TEST_F(InputFrame, EscapeAndControllerBAreTheBackKeyOnRelease) {
    Input::KeyEvent(Key::Escape, true);
    EXPECT_FALSE(Input::BackPressed()) << "held down, not yet released";
    Input::KeyEvent(Key::Escape, false);
    EXPECT_TRUE(Input::BackPressed());
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressed());
    Input::ControllerBButton(1, true);
    EXPECT_FALSE(Input::BackPressed());
    Input::ControllerBButton(1, false);
    EXPECT_TRUE(Input::BackPressed());
}

TEST_F(InputFrame, KeyboardStateIsReadable) {
    Input::KeyEvent(Key::LeftShift, true);
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown(Key::LeftShift));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_FALSE(Input::GetKeyDown(Key::LeftShift));
    Input::KeyEvent(Key::LeftShift, true);  // a repeat changes nothing
    EXPECT_FALSE(Input::GetKeyDown(Key::LeftShift));
    Input::KeyEvent(Key::LeftShift, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::LeftShift));
    EXPECT_FALSE(Input::GetKey(Key::LeftShift));
}

TEST_F(InputFrame, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    // Finger 100 is down first and becomes the tracked pointer, so the three events of finger 200
    // are dropped: one event in the list and the position still at (1, 1).
    Input::Finger(PointerPhase::Down, 100, {1, 1});
    Input::Finger(PointerPhase::Down, 200, {50, 50});
    Input::Finger(PointerPhase::Move, 200, {60, 60});
    Input::Finger(PointerPhase::Up, 200, {60, 60});
    ASSERT_EQ(Input::Events().size(), 1u);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(1, 1));
    Input::Finger(PointerPhase::Up, 100, {2, 2});
    EXPECT_EQ(Input::Events().size(), 2u);

    // Both fingers are up by now, so the same two ids can go down afresh.
    Input::SetMultiTouchEnabled(true);
    Input::BeginFrame();
    Input::Finger(PointerPhase::Down, 100, {1, 1});
    Input::Finger(PointerPhase::Down, 200, {50, 50});
    ASSERT_EQ(Input::Events().size(), 2u);
    EXPECT_NE(Input::Events()[0].pointerId, Input::Events()[1].pointerId);
    EXPECT_EQ(Input::Events()[1].source, TapSource::Touch);
}

TEST_F(InputFrame, EventsKeepTheirOrderAndThePointerMapsToTheReference) {
    // The tap lands at the middle of a 540 by 960 drawable and must come out as (540, 960), a
    // factor of two on both axes.
    Screen::SetDrawableSize(540, 960);
    Input::InjectTap({270, 480});
    ASSERT_EQ(Input::Events().size(), 2u);
    EXPECT_EQ(Input::Events()[0].phase, PointerPhase::Down);
    EXPECT_EQ(Input::Events()[1].phase, PointerPhase::Up);
    EXPECT_TRUE(Input::TapDown() && Input::TapUp());
    EXPECT_EQ(Input::PointerReferencePosition(), glm::vec2(540, 960));
}

TEST(OpenUrl, OnlyHttpAndHttpsReachTheBrowser) {
    std::vector<std::string> opened;
    // The opener stands in for the browser and records what gets past the check. It holds a
    // reference to the local list, so it must be replaced before the test ends.
    OpenUrl::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::pair<const char*, OpenUrlResult> cases[] = {
        {"https://example.com/privacy", OpenUrlResult::Opened},
        {"HTTP://Example.com", OpenUrlResult::Opened},
        {"HtTpS://example.com/a?b=c", OpenUrlResult::Opened},
        {"ftp://example.com", OpenUrlResult::Refused},
        {"file:///etc/passwd", OpenUrlResult::Refused},
        {"javascript:alert(1)", OpenUrlResult::Refused},
        {"mailto:someone@example.com", OpenUrlResult::Refused},
        {"https://", OpenUrlResult::Refused},
        {"https:///path", OpenUrlResult::Refused},
        {"httpsx://example.com", OpenUrlResult::Refused},
        {"https://exa mple.com", OpenUrlResult::Refused},
        {"example.com", OpenUrlResult::Refused},
        {"", OpenUrlResult::Refused},
    };
    for (auto [url, expected] : cases) EXPECT_EQ(OpenUrl::Open(url), expected) << url;
    // Refused addresses must not reach the opener at all, and accepted ones arrive with their
    // letter case unchanged.
    EXPECT_EQ(opened, std::vector<std::string>({"https://example.com/privacy", "HTTP://Example.com",
                                                "HtTpS://example.com/a?b=c"}));
    // An accepted address whose opener returns false is reported as Failed, which keeps it apart
    // from Refused.
    OpenUrl::SetOpener([](const std::string&) { return false; });
    EXPECT_EQ(OpenUrl::Open("https://example.com"), OpenUrlResult::Failed);
    OpenUrl::SetOpener({});
}

}  // namespace
}  // namespace engine
