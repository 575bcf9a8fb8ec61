#pragma once
// A small room: parallel damped comb filters into series all-passes (the Schroeder design that
// Freeverb made popular), mono in and out.

#include "tools/sfx/SignalOps.h"

namespace sfx {

class Reverb {
public:
    /// size in (0, 1): larger rooms ring longer; damping in [0, 1]: duller tails; wet: the level
    /// of the reverberation added to the dry sound.
    Reverb(float size, float damping, float wet) : size(size), damping(damping), wet(wet) {}

    /// Returns the dry signal with the room added, longer by tailSeconds for the room to die out.
    Signal Apply(const Signal& dry, float tailSeconds) const;

private:
    float size, damping, wet;
};

}  // namespace sfx
