#pragma once
// A tap area: its rectangle catches presses that nothing above it takes and raises onTap at the
// press (not at the release, so a tap on the play area acts at once). Put one under a screen's
// buttons for "tap anywhere to go on", or full-screen at the bottom for the play area.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class BackgroundTap : public Component, public IRaycastTarget, public IPointerHandler {
public:
    Event<> onTap;

    bool IsRaycastTarget() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { onTap.Invoke(); }
};

}  // namespace engine::ui
