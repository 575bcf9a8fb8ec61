#pragma once
// What the bouncy props do to the bottle and to themselves. Most bouncers free the bottle's
// kicks before they throw it, so a bottle that had used up its kicks still leaves in a fresh
// first jump; PunchUp throws first and frees the kicks after.

namespace game {

class Bounce {
public:
    /// The bottle may kick again, then it is kicked (ResetPlayerJumps, then Punch). No bottle:
    /// nothing.
    static void ResetThenPunch();
    /// Kicked under the usual kick rules, then free to kick again (Punch, then ResetPlayerJumps).
    static void PunchThenReset();
};

}  // namespace game
