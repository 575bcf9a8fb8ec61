#pragma once
// Reading clip files (WAV and the other formats libsndfile knows). The sndfile header stays in
// ClipFile.cpp.

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct ClipInfo {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;

    float LengthSeconds() const { return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.0f; }
};

/// Reads only the header. False with a reason in error when the file is missing or unreadable.
bool ReadClipInfo(const std::string& path, ClipInfo& info, std::string& error);
/// Decodes the whole file to 16-bit samples. False with a reason in error.
bool ReadClipSamples(const std::string& path, ClipInfo& info, ClipSamples& samples, std::string& error);
/// Writes interleaved float samples in [-1, 1] as a 16-bit PCM WAV file. False with a reason.
bool WriteWavFile(const std::string& path, std::span<const float> samples, int channels, int sampleRate,
                  std::string& error);

}  // namespace engine
