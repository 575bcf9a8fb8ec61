#pragma once
// The audio manager: plays the sound bank's groups by name, fire-and-forget.
//
// One manager per run, reachable through Instance() while it exists. Every call is main-thread
// only and may come from any phase of the frame (updates, fixed steps, contact callbacks).
// Callers keep no handle: a sound is stopped by its name, by the object it was started at, or
// with everything else. A name the bank does not hold plays nothing and logs one warning per name.
// While muted every play still starts (and takes a voice) but nothing is heard.

#include "engine/audio/AudioConfig.h"
#include "engine/audio/SoundGroup.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;

class AudioManager {
public:
    /// Opens the configured output, reads the bank and loads its clips. Problems with the device,
    /// the bank or a clip are logged and leave a working (possibly silent) manager.
    explicit AudioManager(const AudioConfig& config);
    /// Same, on an output made by the caller (tests, tools). A null device means the Null output.
    AudioManager(const AudioConfig& config, std::unique_ptr<AudioDevice> device);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    /// The live manager, or nullptr before the first one is built and after it is destroyed.
    static AudioManager* Instance();
    /// Whether a manager exists; props ask before stopping sounds while a scene is torn down.
    static bool Exists();

    /// Plays the named group once, heard at the listener. volume [0, 1] scales the group's own;
    /// pitch (> 0, 1 = as recorded) overrides the group's random pitch range.
    void Play(std::string_view name, float volume = 1.0f, std::optional<float> pitch = std::nullopt);
    /// Plays the named group once at a world position (heard from there if the group is spatial,
    /// at the listener otherwise). ownerId is an opaque id of the object it was started at, for
    /// StopByOwner; 0 means no object.
    void PlayAt(std::string_view name, const glm::vec3& position, uint64_t ownerId, float volume = 1.0f,
                std::optional<float> pitch = std::nullopt);

    /// Stops every playing instance of that name, wherever it was started.
    void StopByName(std::string_view name);
    /// Stops every sound started at that object. 0 (no object) stops nothing.
    void StopByOwner(uint64_t ownerId);
    void StopAll();

    /// Global and reversible; plays go on starting while muted.
    void MuteAll();
    void UnmuteAll();
    bool IsMuted() const;
    /// The listener's gain over the whole mix while not muted, [0, 1] (clamped); 1 by default.
    /// Muting keeps it for the next unmute.
    void SetVolume(float volume);
    float Volume() const;

    /// Where the ears are: the active camera, in world units; forward and up need not be unit length.
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

    /// Once per frame with the real (unscaled) seconds since the last call: frees the voices of
    /// finished sounds, and notices a lost output device (logged once; sound then goes on silently
    /// on the Null output).
    void Update(float unscaledDeltaSeconds);

    /// Length in seconds of a clip of the bank (at pitch 1). 0 for an unknown clip, with one
    /// warning per name.
    float ClipLength(std::string_view clipName) const;
    bool HasSound(std::string_view name) const;
    /// The bank's entry for that name, or nullptr. Valid while the manager lives.
    const SoundGroup* FindSound(std::string_view name) const;
    /// Every sound name of the bank, sorted.
    std::vector<std::string> SoundNames() const;

    /// Sounds of that name now playing (a finished one-shot counts until it is noticed as ended:
    /// on the mixing outputs at once, on the Null output at the next Update).
    int PlayingCount(std::string_view name) const;
    /// Sounds started at that object now playing.
    int OwnerPlayingCount(uint64_t ownerId) const;

    /// The output in use: Null after a fallback or a lost device.
    AudioOutput ActiveOutput() const;
    /// Loopback output only: mixes the next frames into interleaved stereo floats (size = 2 x
    /// frames). False, leaving the span untouched, on any other output.
    bool Render(std::span<float> stereo);
    /// Mixing rate in Hz (0 on the Null output).
    int SampleRate() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
