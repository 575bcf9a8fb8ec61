/*
 * Turns a float signal into a complete WAV file in one forward pass: the sizes come from the
 * sample count, so the header is final before the first sample goes out.
 */
#include "tools/sfx/WavWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace sfx {
namespace {

// Shifts put the low byte first on any host, as RIFF needs: 0x1234 goes out as 34 12.
void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WavWriter::WriteMono16(const std::string& path, const Signal& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 counts what follows this field besides the samples: 4 for WAVE, 24 for the format
    // chunk, 8 for the data chunk's header.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);  // format chunk size
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, RATE);
    Put32(out, RATE * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float x : samples) {
        float clipped = std::clamp(x, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within int16_t; -1 becomes -32767, stored as 0x8001.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
    }
    return static_cast<bool>(out);
}

}  // namespace sfx
