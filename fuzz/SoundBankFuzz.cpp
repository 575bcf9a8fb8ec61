// The sound bank: any text gives a bank (maybe empty) without a crash, and every group in it
// keeps the promises the audio manager relies on.

#include "engine/audio/SoundBank.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const engine::SoundBank bank = engine::SoundBank::Parse(fuzz::AsText(data, size), "fuzz");
    for (const engine::SoundGroup& group : bank.Groups()) {
        if (group.clips.empty()) std::abort();
        if (!(group.volume >= 0.0f && group.volume <= 1.0f)) std::abort();
        if (!(group.pitchMin > 0.0f && group.pitchMin <= group.pitchMax && std::isfinite(group.pitchMax)))
            std::abort();
        if (!(group.minDistance > 0.0f && group.minDistance < group.maxDistance &&
              std::isfinite(group.maxDistance)))
            std::abort();
        if (bank.Find(group.name) != &group) std::abort();
    }
    return 0;
}
