#pragma once
// The pause screen (type PauseScreen): the game stands still and is silent until it is closed.
// No flow of the game opens it.

#include "game/ui/consent/FreezingScreen.h"

namespace game {

class UIPause : public FreezingScreen {};

}  // namespace game
