#pragma once
// A clipping rectangle for the widgets below it.

#include "engine/core/Component.h"

namespace engine::ui {

/// Clips everything below it (drawing and the pointer) to its rectangle's box.
class RectMask : public Component {};

}  // namespace engine::ui
