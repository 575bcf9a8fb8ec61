#pragma once
// The rule shared by props that react to the bottle: before the player's first tap the bottle
// hops by itself (PlayerBottleManager::jumped is set from each reset until the next kick), and a
// self-hopping bottle may set such a prop off only once in the prop's life; a bottle the player
// drives sets it off on every contact. Each prop keeps its own `played` flag, false at creation
// and never cleared.

#include "game/core/PlayerBottleManager.h"

namespace game {

class SelfJumpGate {
public:
    /// True when this contact may set the prop off; marks the prop's one self-hop reaction.
    static bool Lets(bool& played) {
        if (!PlayerBottleManager::jumped) return true;
        if (played) return false;
        played = true;
        return true;
    }
};

}  // namespace game
