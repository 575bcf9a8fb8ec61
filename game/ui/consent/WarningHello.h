#pragma once
// The consent warning banner: shown on top of the game while a consent is refused; the rest of
// the interface moves down below it; a tap on it hides it and opens the consent screen again.
// It is not a stacked screen: nothing but a tap hides it once shown.
//
// One banner per scene, reachable as Instance() while it exists. Its template keeps the banner
// itself (thisRoot) hidden until Show(). uiRoot is the rectangle of the rest of the interface;
// when the scene leaves it unset, the banner takes the RectTransform of the active object named
// "UIRoot" (looked for when it is created, and again when it shows if none was there yet). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class WarningHello : public engine::Component {
public:
    static constexpr const char* UI_ROOT_NAME = "UIRoot";

    // ---- Template fields ----
    /// Its height (reference units) is the room the banner takes at the top.
    engine::Ref<engine::ui::RectTransform> parentTransform;
    /// The banner's own rectangle, shown and hidden.
    engine::Ref<engine::GameObject> thisRoot;
    /// The rest of the interface, shrunk from the top while the banner shows.
    engine::Ref<engine::ui::RectTransform> uiRoot;
    /// Its click is the tap on the banner.
    engine::Ref<engine::ui::Button> bannerButton;

    /// The banner of the scene; nullptr while none exists.
    static WarningHello* Instance() { return _instance; }
    /// Shows the banner now when one exists, or as soon as the scene's banner is created (the
    /// consent is settled at start-up, before the game scene has its banner).
    static void ShowWhenReady();

    /// Shows thisRoot and moves the top edge of uiRoot down by the banner's height.
    void Show();
    /// Hides thisRoot and puts the top edge of uiRoot back (offset 0).
    void Hide();
    bool IsShown() const;
    /// The tap: Hide(), then the consent screen (UIController::ShowWindow(GdprScreen)).
    void OnBannerTapped();

    void Awake() override;
    void OnDestroy() override;

private:
    void FindUiRoot();

    static inline WarningHello* _instance = nullptr;
    static inline bool _showPending = false;
};

}  // namespace game
