#pragma once
// The waiting overlay: a screen of its own that sits outside the stack (UIController::ShowTransit).

#include "game/ui/UIScreen.h"

namespace game {

class WaitingScreen : public UIScreen {};

}  // namespace game
