/*
 * Drives a toggle, a slider and a button with simulated pointer input and frames, and checks their
 * state, events and looks. Each test builds its control on a rect in the middle of the canvas.
 * Sizes are in canvas units, two to a window pixel, while pointer positions are in pixels, so
 * {270, 480} is the centre of such a rect.
 */
#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace engine::ui::testing {
namespace {

class ControlsTest : public UiTestWorld {
protected:
    void SetUp() override { canvas = MakeCanvas("Canvas"); }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ToggleFlipsOnClickAndSlidesItsKnob) {
    auto* rt = MakeCentered("Switch", canvas, {0, 0}, {160, 80});
    auto* track = rt->gameObject().AddComponent<Image>();
    auto* knob = MakeCentered("Knob", rt, {0, 0}, {70, 70});
    auto* toggle = rt->gameObject().AddComponent<Toggle>();
    toggle->track = track;
    toggle->knob = knob;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    // The knob was made at {0, 0}; these frames give it time to slide to its off position.
    Frames(30);
    EXPECT_EQ(knob->anchoredPosition, toggle->knobOffPosition);

    Tap({270, 480});
    Frames(30);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(knob->anchoredPosition, toggle->knobOnPosition);
    EXPECT_EQ(track->color, toggle->trackOnColor);

    // This turns the switch off silently, so the SetIsOn(false) that follows finds nothing to
    // change.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes.size(), 1u) << "no change, no event";
}

TEST_F(ControlsTest, SliderKeepsItsValueInRange) {
    auto* rt = MakeCentered("Slider", canvas, {0, 0}, {800, 60});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    slider->minValue = 10;
    slider->maxValue = 20;
    struct Case {
        bool whole;
        float set, stored;
    } cases[] = {
        {false, 12.25f, 12.25f}, {false, 3, 10}, {false, 99, 20}, {true, 12.6f, 13}, {true, 19.5f, 20}};
    // Values are held to 10..20, so 3 is stored as 10 and 99 as 20. With wholeNumbers they are
    // rounded as well, 12.6 to 13.
    for (const Case& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value, c.stored) << c.set;
    }
}

TEST_F(ControlsTest, SliderFollowsThePointer) {
    // 800 units = 400 pixels wide, from x 70 to 470.
    auto* rt = MakeCentered("Slider", canvas, {0, 0}, {800, 60});
    rt->gameObject().AddComponent<Image>()->sprite = "rounded:30";
    auto* fill = MakeRect("Fill", rt, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->maxValue = 100;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    Frame();

    // 170 is 100 pixels from the left end at 70, and 100 / 400 is a quarter. In the same way 370
    // gives 75, and 900 lies past the right end and is held to 100.
    Press({170, 480});  // a quarter along
    EXPECT_NEAR(slider->value, 25, 0.2f);
    Move({370, 480});
    EXPECT_NEAR(slider->value, 75, 0.2f);
    EXPECT_NEAR(fill->ScreenRect().width, 300, 1);
    Move({900, 480});
    Release({900, 480});
    EXPECT_FLOAT_EQ(slider->value, 100);
    // One event for the press and one for each move; the release at the same spot adds none.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ControlsTest, ButtonLooksPressedWhileHeld) {
    auto* rt = MakeCentered("Button", canvas, {0, 0}, {300, 120});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->sprite = "rounded:30";
    auto* button = rt->gameObject().AddComponent<Button>();
    Frame();

    Press({270, 480});
    // The tint is given ten frames to reach its colour, while the sprite swap further down is
    // expected after a single frame.
    Frames(10);
    EXPECT_EQ(image->Tint(), button->pressedColor);
    Release({270, 480});
    Frames(10);
    EXPECT_EQ(image->Tint(), button->normalColor);

    button->transition = Transition::SpriteSwap;
    button->pressedSprite = "rounded:10";
    Press({270, 480});
    Frame();
    EXPECT_EQ(image->sprite, "rounded:10");
    Release({270, 480});
    Frame();
    EXPECT_EQ(image->sprite, "rounded:30") << "the normal picture comes back";

    button->SetInteractable(false);
    button->transition = Transition::ColorTint;
    Frames(10);
    EXPECT_EQ(image->Tint(), button->disabledColor);
}

}  // namespace
}  // namespace engine::ui::testing
