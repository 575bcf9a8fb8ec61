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

/// The largest clip file read (a minute of 48 kHz 16-bit stereo is about 11 MiB): a larger one is
/// refused with its name and the limit in error, and its sound plays without it.
constexpr size_t MAX_CLIP_BYTES = size_t(32) << 20;
/// The longest clip decoded, whatever its file's size (a compressed clip decodes to far more).
constexpr int64_t MAX_CLIP_SECONDS = 600;

/// Reads only the header. False with a reason in error when the file is missing or unreadable.
bool ReadClipInfo(const std::string& path, ClipInfo& info, std::string& error);
/// Decodes the whole file to 16-bit samples. False with a reason in error.
bool ReadClipSamples(const std::string& path, ClipInfo& info, ClipSamples& samples, std::string& error);
/// Writes interleaved float samples in [-1, 1] as a 16-bit PCM WAV file. False with a reason.
bool WriteWavFile(const std::string& path, std::span<const float> samples, int channels, int sampleRate,
                  std::string& error);

}  // namespace engine
