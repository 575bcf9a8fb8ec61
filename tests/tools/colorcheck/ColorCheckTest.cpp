// The colour-vision check: the simulation, the distances, and the pairs found in a template.

#include "tools/colorcheck/ColourVision.h"
#include "tools/colorcheck/PairCheck.h"
#include "tools/colorcheck/StatePairFinder.h"

#include <gtest/gtest.h>

namespace colorcheck {
namespace {

TEST(ColorCheckTest, DichromatsLoseTheirAxisAndKeepTheOthers) {
    // A red and a green of like lightness fall together for protanopes and deuteranopes but not
    // for tritanopes; a blue and a teal fall together for tritanopes only. Greys stay greys.
    const glm::dvec3 red{0.75, 0.4, 0.3}, green{0.5, 0.55, 0.3}, blue{0.3, 0.45, 0.9}, teal{0.3, 0.62, 0.6};
    auto seen = [](glm::dvec3 a, glm::dvec3 b, Vision v) {
        return ColourVision::DeltaE(ColourVision::Simulate(a, v), ColourVision::Simulate(b, v));
    };
    const struct {
        Vision vision;
        bool redGreenTogether, blueTealTogether;
    } cases[] = {{Vision::Normal, false, false},
                 {Vision::Protanopia, true, false},
                 {Vision::Deuteranopia, true, false},
                 {Vision::Tritanopia, false, true}};
    for (const auto& c : cases) {
        const char* name = ColourVision::Name(c.vision).data();
        // "Together": under a third of the distance normal vision sees; "apart": over half of it.
        const double redGreen = seen(red, green, c.vision) / ColourVision::DeltaE(red, green);
        const double blueTeal = seen(blue, teal, c.vision) / ColourVision::DeltaE(blue, teal);
        EXPECT_TRUE(c.redGreenTogether ? redGreen < 1.0 / 3 : redGreen > 0.5)
            << name << " red/green " << redGreen;
        EXPECT_TRUE(c.blueTealTogether ? blueTeal < 1.0 / 3 : blueTeal > 0.5)
            << name << " blue/teal " << blueTeal;
        const glm::dvec3 grey = ColourVision::Simulate({0.5, 0.5, 0.5}, c.vision);
        EXPECT_NEAR(glm::length(grey - glm::dvec3(0.5)), 0.0, 0.01) << name;
    }
}

TEST(ColorCheckTest, ContrastAndDistanceMatchKnownValues) {
    EXPECT_NEAR(ColourVision::ContrastRatio({0, 0, 0}, {1, 1, 1}), 21.0, 1e-6);
    EXPECT_NEAR(ColourVision::ContrastRatio({1, 1, 1}, {1, 1, 1}), 1.0, 1e-9);
    EXPECT_NEAR(ColourVision::DeltaE({0, 0, 0}, {1, 1, 1}), 100.0, 0.01);  // L* from 0 to 100
}

TEST(ColorCheckTest, TheTemplatesStatePairsAreFoundAndJudged) {
    // A red/green switch whose knob does not move, a progress fill over a track, a badge of a
    // screen component (its countdown is no state), a button that also swaps its pictures, one
    // with a cover shown while disabled and one whose tint does not change at all.
    const nlohmann::json screen = nlohmann::json::parse(R"({
      "name": "Screen",
      "components": [{"type": "Image", "color": "#ffffff"},
                     {"type": "SomeScreen", "notificationRoot": "Panel/Dot", "countdownRoot": "Panel/Go",
                      "buyButton": "Panel/Buy", "buyButtonDisable": "Panel/Buy/Cover"}],
      "children": [
        {"name": "Panel", "components": [{"type": "Image", "color": "#3a3550"}], "children": [
          {"name": "Switch", "components": [{"type": "Toggle", "track": "Track",
             "trackOnColor": "#3fa34d", "trackOffColor": "#c0392b",
             "knobOnPosition": [0, 0], "knobOffPosition": [0, 0]}],
           "children": [{"name": "Track", "components": [{"type": "Image", "color": "#ffffff"}]}]},
          {"name": "Back", "components": [{"type": "Image", "color": "#00000066"}]},
          {"name": "Fill", "components": [{"type": "Image", "color": "#36c95a", "imageType": "Filled"}]},
          {"name": "Dot", "components": [{"type": "Image", "color": "#ff3b30"}]},
          {"name": "Go", "components": [{"type": "Image", "color": "#2f9bff"},
             {"type": "Button", "transition": "ColorTint", "normalColor": "#ffffff", "disabledColor": "#808080"},
             {"type": "RoomButton", "activeIcon": "play", "inactiveIcon": "lock"}]},
          {"name": "Buy", "components": [{"type": "Image", "color": "#36c95a"},
             {"type": "Button", "transition": "ColorTint", "normalColor": "#ffffff", "disabledColor": "#a0a0a0"}],
           "children": [{"name": "Cover", "components": [{"type": "Image", "color": "#00000080"}]}]},
          {"name": "Stop", "components": [{"type": "Image", "color": "#2f9bff"},
             {"type": "Button", "transition": "ColorTint", "normalColor": "#ffffff", "disabledColor": "#ffffff"}]},
          {"name": "Bad", "components": [{"type": "Toggle", "trackOnColor": "green", "trackOffColor": "#000000"}]}
        ]}
      ]})");
    std::vector<std::string> errors;
    const std::vector<UiColourPair> pairs = StatePairFinder::Find(screen, "ui/Screen.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Panel/Bad"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("trackOnColor"), std::string::npos) << errors[0];

    const struct {
        const char* object;
        const char* states;
        const char* otherCue;
        bool apartForAll;
    } expected[] = {
        {"Panel/Dot", "SomeScreen.notificationRoot / what it sits on", "shown only in that state", true},
        {"Panel/Switch/Track", "switch on / off", "", false},
        {"Panel/Fill", "progress fill / its track", "the fill's length", true},
        {"Panel/Go", "button enabled / disabled", "its pictures change (RoomButton.activeIcon play / lock)",
         true},
        {"Panel/Buy", "button enabled / disabled", "SomeScreen.buyButtonDisable shown over it while disabled",
         true},
    };
    ASSERT_EQ(pairs.size(), std::size(expected));
    for (size_t i = 0; i < pairs.size(); ++i) {
        const UiColourPair& p = pairs[i];
        EXPECT_EQ(p.file, "ui/Screen.json");
        EXPECT_EQ(p.object, expected[i].object);
        EXPECT_EQ(p.states, expected[i].states) << p.object;
        EXPECT_EQ(p.otherCue, expected[i].otherCue) << p.object;
        const auto results = PairCheck::Evaluate(p);
        EXPECT_TRUE(results[0].apart) << p.object << ": normal vision tells them apart";
        bool all = true;
        for (const VisionResult& r : results) all = all && r.apart;
        EXPECT_EQ(all, expected[i].apartForAll) << p.object;
    }
    // The translucent track is laid over the panel: the fill is judged against that mix.
    const glm::dvec3 track = pairs[2].second;
    EXPECT_LT(track.r, 0x3a / 255.0);
    EXPECT_GT(track.b, 0.15);
}

}  // namespace
}  // namespace colorcheck
