#pragma once
// Presents the house-ad network's rewarded video on screen: a full-screen advert for a bottle
// skin above every screen, with a countdown ring, a close button that appears once the network
// offers it, a tap-anywhere click area and an end card once the reward is earned.
//
// Each frame it follows the network's video: when a video waits for a surface it shows itself
// and presents the video; while it plays it shows the seconds left; when no video is on screen
// it hides. The overlay's own canvas sits above the game's screens (template data), so it
// also takes every tap while visible. Lives beside the ads controller for the whole run.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class LocalizedText;

class HouseAdOverlay : public engine::Component {
public:
    /// The visible part; inactive while no video is on screen.
    engine::Ref<engine::GameObject> videoRoot;
    /// The advert area: a tap counts as a click on the advert.
    engine::Ref<engine::ui::Button> clickArea;
    engine::Ref<engine::ui::Image> backdrop;
    engine::Ref<engine::ui::Image> bottleBody;
    engine::Ref<engine::ui::Image> bottleLabel;
    engine::Ref<LocalizedText> title;
    /// The countdown: a ring whose fill shows the time left, and the seconds in its middle.
    engine::Ref<engine::GameObject> countdownRoot;
    engine::Ref<engine::ui::Image> countdownRing;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::GameObject> endCard;
    /// The advert's call to action; the end card takes its place.
    engine::Ref<engine::GameObject> callToAction;
    /// Animated with the video's clock: the bottle hops (bottleHop's height) and flips once per
    /// hop (bottleSpin turns), the rays behind it turn slowly. Unset parts stay still.
    engine::Ref<engine::ui::RectTransform> bottleHop;
    engine::Ref<engine::GameObject> bottleSpin;
    engine::Ref<engine::GameObject> rays;

    /// One hop and flip, in seconds, and its height in reference units.
    static constexpr double HOP_SECONDS = 0.9;
    static constexpr float HOP_HEIGHT = 150.0f;
    /// Degrees per second of the rays.
    static constexpr float RAYS_DEGREES_PER_SECOND = 12.0f;
    /// The pose of the bottle seconds into the video: height above its rest and turn in degrees
    /// (0 at take-off and landing, -360 turned once; eased, so it hangs upside down a moment).
    struct BottlePose {
        float height;
        float turnDegrees;
    };
    static BottlePose PoseAt(double seconds);

    /// One house advert: the skin it shows off (title term) and its colours.
    struct Creative {
        const char* titleTerm;
        glm::vec4 backdrop;
        glm::vec4 body;
        glm::vec4 label;
    };
    /// The adverts, by the network's creative index.
    static const Creative& CreativeAt(int index);

    /// The whole seconds shown for a time left (rounded up; 0 once it is over).
    static int ShownSeconds(double secondsLeft);

    /// The overlay's visible part while an advert is on screen, else nullptr. The keyboard and
    /// controller reach only its close button (the click area is not navigable).
    static engine::GameObject* ShownRoot();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline HouseAdOverlay* _current = nullptr;
    void Follow();
    void ApplyCreative(int index);
    void Animate(double seconds, bool resting);

    engine::ListenerId _clickListener = 0;
    engine::ListenerId _closeListener = 0;
    int _shownCreative = -1;
    float _hopRestY = 0.0f;
};

}  // namespace game
