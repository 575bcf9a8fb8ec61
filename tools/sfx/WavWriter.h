#pragma once
// Writes mono 16-bit PCM WAV files, byte for byte the same for the same samples.

#include "tools/sfx/SignalOps.h"

#include <string>

namespace sfx {

class WavWriter {
public:
    /// Samples beyond [-1, 1] are clipped. False when the file cannot be written.
    static bool WriteMono16(const std::string& path, const Signal& samples);
};

}  // namespace sfx
