#pragma once
// The consent warning banner; see game/ui/consent/WarningHello.h.

#include "game/ui/consent/WarningHello.h"
