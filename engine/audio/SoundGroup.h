#pragma once
// One named entry of the sound bank: what plays when the game asks for that name.

#include <string>
#include <vector>

namespace engine {

struct SoundGroup {
    /// The name the game plays; case-sensitive, used exactly as written.
    std::string name;
    /// Clip names (files "<clip>.wav" in the clip folder). Each play picks one at random,
    /// never the same one twice in a row when there are several.
    std::vector<std::string> clips;
    /// Gain of the group, [0, 1]; multiplied by the volume of each play.
    float volume = 1.0f;
    /// Each play draws its pitch uniformly from [pitchMin, pitchMax] unless the caller overrides
    /// it. 1 is the clip's own pitch; 0 < pitchMin <= pitchMax.
    float pitchMin = 1.0f;
    float pitchMax = 1.0f;
    /// True: a play at a position is heard from there (needs mono clips). False: always heard
    /// as if at the listener, even when started at a position.
    bool spatial = false;
    /// True: the sound repeats until it is stopped by name, by owner or all at once.
    bool loop = false;
    /// Spatial sounds: full volume up to minDistance, quieter beyond, no quieter past
    /// maxDistance. World units, 0 < minDistance < maxDistance.
    float minDistance = 2.0f;
    float maxDistance = 40.0f;
};

}  // namespace engine
