#pragma once
// A shelf that moves one way of several: on its first frame it starts one of its movers (the only
// one when it has fewer than two, else one drawn from the level's random stream, so a level's
// shelves move the same way in every run) and leaves the others idle.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/props/InteractPrimitive.h"

#include <cstdint>
#include <vector>

namespace game {

class Shelf : public engine::Component {
public:
    /// The kind of motion; a marker for the room's author, no operation reads it.
    enum class Mode : int32_t { Static = 0, HorizontalMove = 1, VerticalMove = 2, BreakRight = 3 };

    Mode mode = Mode::Static;
    /// The motions to choose from; may be empty (a shelf that stays put).
    std::vector<engine::Ref<InteractPrimitive>> movers;

    /// Which mover a shelf of `count` movers starts: 0 below two, else a draw from the level's
    /// random stream in [0, count).
    static int PickMover(int count);
    /// Does nothing.
    void ColliderTrigger() {}

    void Start() override;
};

}  // namespace game
