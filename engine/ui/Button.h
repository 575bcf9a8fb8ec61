#pragma once
// A push button: onClick is raised when a press that began on it is released over it while it
// is interactable. Looks as in Selectable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    Event<> onClick;

    /// Clicks it from code (the keyboard, tests): raises onClick when interactable.
    void Click();

protected:
    void OnClicked() override { onClick.Invoke(); }
};

}  // namespace engine::ui
