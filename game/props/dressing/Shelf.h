#pragma once
// A shelf that moves one way of several: on its first frame it picks one of its movers (the only
// one when it has fewer than two, else one drawn from the level's random stream, so a level's
// shelves move the same way in every run) and starts it with the player's first kick of the level
// (at once where no bottle hops by itself), so the shelf meets the bottle at the same point of its
// swing however long the level waited in the menu. The others stay idle.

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
    /// The motions to choose from; may be empty (a shelf that stays put). A mover that starts
    /// itself when enabled (the sliders) is left disabled in the template, so that only the picked
    /// one moves.
    std::vector<engine::Ref<InteractPrimitive>> movers;

    /// Which mover a shelf of `count` movers starts: 0 below two, else a draw from the level's
    /// random stream in [0, count).
    static int PickMover(int count);
    /// Does nothing.
    void ColliderTrigger() {}

    void Start() override;
    void Update() override;

private:
    int _picked = -1;  // the mover waiting for the first kick; -1: none (started, or no movers)
};

}  // namespace game
