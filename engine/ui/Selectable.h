#pragma once
// The base of the controls that take presses (Button, Toggle, Slider): whether it may be used,
// and how it looks while pressed or disabled.
//
// Looks: ColorTint multiplies the target graphic's colour by normalColor, pressedColor or
// disabledColor, fading over fadeDuration seconds of real time; SpriteSwap shows pressedSprite
// or disabledSprite on the target Image (an empty name keeps the normal picture). The target is
// targetGraphic, or the Graphic on the control's own object. A control is interactable when its
// own flag and every CanvasGroup above it allow it; a control that is not still blocks presses.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::ui {

enum class SelectionState { Normal, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.08f;
    std::string pressedSprite;
    std::string disabledSprite;
    /// Whether the keyboard and controller focus may land on it (FocusNavigator).
    bool navigable = true;

    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;
    SelectionState State() const;
    Graphic* TargetGraphic() const;
    /// Puts the current state's look on at once (no fade).
    void ApplyLookNow();
    /// Presses it as a completed click would (the keyboard's Enter): nothing when it is not
    /// interactable.
    void Submit() {
        if (IsInteractable()) OnClicked();
    }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e, bool inside) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void OnPointerCancel() override;

protected:
    /// A press that was released over the control while it was interactable.
    virtual void OnClicked() {}

private:
    void ApplyLook(bool instant);

    bool _pressed = false;
    bool _inside = false;
    bool _hasNormalSprite = false;
    std::string _normalSprite;
    SelectionState _shownState = SelectionState::Normal;
    glm::vec4 _fadeFrom{1.0f}, _fadeTo{1.0f};
    float _fadeTime = 0.0f;
};

}  // namespace engine::ui
