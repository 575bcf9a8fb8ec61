#pragma once
// The consent screen; see game/ui/consent/UiScreenHello.h.

#include "game/ui/consent/UiScreenHello.h"
