#pragma once
// The base of every full-screen panel. A screen is one object made from its template the first
// time it is asked for and kept, hidden between showings, for the rest of the scene. Everything
// visible sits under `rootView`: the screen is visible exactly while that object is active.
//
// Hooks for screens, in the order they run: OnAwake (when the object is created, the view already
// hidden), OnStart (before its first frame), OnUpdateStart (every time the screen is shown, before
// the "show" animation starts; refresh what it shows here). Screens that override OnUpdateStart
// and still want `showBegin` raised call RaiseShowBegin themselves.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/EUIType.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Selectable;
}

namespace game {

class UIScreen : public engine::Component {
public:
    /// Set per template; used to find a stacked screen.
    EUIType screenType = EUIType::MainMenuScreen;
    /// Holds everything visible.
    engine::Ref<engine::GameObject> rootView;
    /// Optional; its "show" and "hide" triggers start the screen's animations.
    engine::Ref<engine::Animator> animatorUI;
    /// Optional: the control the keyboard and controller focus starts on while this screen is on
    /// top (the largest control when unset).
    engine::Ref<engine::ui::Selectable> defaultFocus;
    /// Raised when showing (base OnUpdateStart) and hiding (OnOffStart) begins.
    engine::Event<> showBegin;
    engine::Event<> hideBegin;

    static constexpr const char* SHOW_TRIGGER = "show";
    static constexpr const char* HIDE_TRIGGER = "hide";

    EUIType ScreenType() const { return screenType; }
    /// Whether rootView is active.
    bool IsShown() const;

    /// Shows: rootView active, OnUpdateStart, then the "show" trigger advanced by the last
    /// frame's duration so the first frame already shows the start of the animation.
    virtual void On();
    /// Hides: OnOffStart (hideBegin), the "hide" trigger, rootView inactive.
    virtual void Off();
    /// Hides at once: rootView inactive, nothing raised.
    void OffNow();
    /// Asks the screen manager to close the top screen.
    void Return();
    /// The back key (Escape, a controller's B) was released while this screen is on top of the
    /// stack; the screen manager calls it once per press, in the frame's update. The base keeps
    /// the screen as it is: a screen the player may back out of says so here.
    virtual void OnBackKey() {}

    void Awake() final;
    void Start() final;

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    /// The base raises showBegin.
    virtual void OnUpdateStart() { RaiseShowBegin(); }
    void OnOffStart();
    void RaiseShowBegin() { showBegin.Invoke(); }
};

}  // namespace game
