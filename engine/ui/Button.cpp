/*
 * Raises onClick from code, doing nothing while the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
