#pragma once
// Listening to the bank outside the game: play one sound on the speakers, or mix sounds offline
// into samples and WAV files. Used by the hf-sfx tool, the game's --play-sound flag and tests.
// Each preview builds its own AudioManager, so none may exist while one is used.

#include "engine/audio/AudioConfig.h"
#include "engine/audio/AudioManager.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundPreview {
public:
    /// Plays one sound on the system's output and returns when it has ended; a looping sound is
    /// stopped after loopSeconds. False, with a log line, when the name is not in the bank or
    /// there is no output device. Blocks the calling thread.
    static bool PlayAndWait(const AudioConfig& config, std::string_view name, float loopSeconds = 3.0f);

    /// An offline mixer over the configured bank (the config's output is ignored: Loopback).
    explicit SoundPreview(const AudioConfig& config);

    /// Mixes one play of the name, heard at the listener, into interleaved stereo floats at
    /// SampleRate(): until the sound ends (at most maxSeconds) or, for a looping sound, for
    /// loopSeconds. pitch: as AudioManager::Play. Empty when the name plays nothing.
    std::vector<float> Render(std::string_view name, float loopSeconds = 3.0f,
                              std::optional<float> pitch = std::nullopt, float maxSeconds = 20.0f);
    /// Renders every sound of the bank into dir/<name>.wav. Returns how many files failed.
    int RenderAll(const std::string& dir, float loopSeconds = 3.0f);

    static bool WriteWav(const std::string& path, std::span<const float> stereo, int sampleRate);

    int SampleRate() const { return manager.SampleRate(); }
    AudioManager& Manager() { return manager; }

private:
    static AudioConfig AsLoopback(AudioConfig config);
    AudioManager manager;
};

}  // namespace engine
