#pragma once
// The base of the simple movers (sliders along X or Y, the vacuum cleaner, the tilting plank).
// A shelf's dressing starts one mover of its list through Init(); the others stay idle.

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class InteractPrimitive : public engine::Component {
public:
    /// The kind of motion a mover makes; a marker for the room's author, no operation reads it.
    enum class Mode : int32_t { Static = 0, HorizontalMove = 1, VerticalMove = 2, BreakRight = 3 };

    /// Set-up, and for the sliders the start of their motion.
    virtual void Init() {}
};

}  // namespace game
