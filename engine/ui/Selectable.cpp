/*
 * Turns pointer events into a selection state and shows that state on a target graphic. The
 * pointer handlers only keep two flags, pressed and inside; the state is derived from them and
 * from the interactable checks each time it is asked for. Update reapplies the look every frame,
 * so a change made to a flag or a canvas group above shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a group there counts too; disabled groups
    // are ignored.
    for (const Transform* t = &transform(); t; t = t->Parent())
        for (auto* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Sliding off a held control shows it as normal, and sliding back shows it pressed again.
    return _pressed && _inside ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::Awake() {
    ApplyLookNow();
}

void Selectable::Update() {
    _fadeTime += Time::unscaledDeltaTime();
    ApplyLook(false);
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyLookNow();
}

void Selectable::ApplyLookNow() {
    ApplyLook(true);
}

void Selectable::ApplyLook(bool instant) {
    Graphic* g = TargetGraphic();
    if (!g) return;
    const SelectionState state = State();
    auto* image = dynamic_cast<Image*>(g);
    if (image && transition == Transition::SpriteSwap) {
        // While normal, whatever the game shows is the normal picture.
        if (_shownState == SelectionState::Normal || !_hasNormalSprite) {
            // Recorded before the swap below, so the picture shown just before a press is the one
            // that comes back.
            _normalSprite = image->sprite;
            _hasNormalSprite = true;
        }
        const std::string& wanted = state == SelectionState::Pressed && !pressedSprite.empty() ? pressedSprite
                                    : state == SelectionState::Disabled && !disabledSprite.empty()
                                        ? disabledSprite
                                        : _normalSprite;
        if (state != _shownState || image->sprite != wanted) image->sprite = wanted;
    }
    _shownState = state;
    if (transition != Transition::ColorTint) return;
    const glm::vec4 target = state == SelectionState::Pressed    ? pressedColor
                             : state == SelectionState::Disabled ? disabledColor
                                                                 : normalColor;
    if (target != _fadeTo) {
        // Starting from the current tint keeps a fade that is interrupted halfway from jumping.
        _fadeFrom = g->Tint();
        _fadeTo = target;
        _fadeTime = 0.0f;
    }
    // With a fadeDuration of 0.08, 0.02 seconds in gives t = 0.25; a duration of zero or less
    // skips the division.
    const float t = instant || fadeDuration <= 0 ? 1.0f : std::min(1.0f, _fadeTime / fadeDuration);
    g->SetTint(glm::mix(_fadeFrom, _fadeTo, t));
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    _pressed = true;
    _inside = true;
    ApplyLookNow();
}

void Selectable::OnPointerMove(const PointerEvent&, bool inside) {
    _inside = inside;
}

void Selectable::OnPointerUp(const PointerEvent&, bool inside) {
    // Worked out before the flags are cleared, and interactability is checked again because it may
    // have changed during the hold.
    const bool click = _pressed && inside && IsInteractable();
    _pressed = false;
    _inside = false;
    if (click) OnClicked();
}

void Selectable::OnPointerCancel() {
    _pressed = false;
    _inside = false;
}

}  // namespace engine::ui
