#pragma once
// The output behind the audio manager: a fixed set of voice slots that each play one clip.
// The manager decides what plays where; a device only mixes (OpenAL, its loopback mixer) or keeps
// time (null). Library headers stay in the drivers' .cpp files. Main thread only.

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Decoded clip: interleaved 16-bit frames.
struct ClipSamples {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

/// Everything a voice needs to start; all values already checked by the manager.
struct VoiceStart {
    int clip = -1;               ///< id from UploadClip; -1 on devices that want no samples
    float lengthSeconds = 0.0f;  ///< the clip's length at pitch 1
    float gain = 1.0f;           ///< [0, 1]
    float pitch = 1.0f;          ///< > 0
    bool loop = false;
    bool spatial = false;      ///< false: heard at the listener, position ignored
    glm::vec3 position{0.0f};  ///< world units
    float minDistance = 2.0f;
    float maxDistance = 40.0f;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// For log lines: "OpenAL 'device name'", "loopback", "null".
    virtual std::string Describe() const = 0;
    /// Voice slots, numbered [0, VoiceCount()).
    virtual int VoiceCount() const = 0;
    /// False when clips need not be decoded (the null device keeps only lengths).
    virtual bool WantsSamples() const = 0;
    /// Returns the clip's id, or -1 when the device refuses it.
    virtual int UploadClip(const ClipSamples& clip) = 0;

    /// Starts a voice in a slot, replacing whatever it played. False when the device failed.
    virtual bool StartVoice(int voice, const VoiceStart& start) = 0;
    virtual void StopVoice(int voice) = 0;
    /// True until the voice ends by itself or is stopped.
    virtual bool IsVoicePlaying(int voice) const = 0;

    /// World position and orientation of the listener (forward and up need not be unit length).
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    /// Gain over the whole mix, [0, 1]; 0 silences without stopping anything.
    virtual void SetMasterGain(float gain) = 0;
    /// Real time that passed since the last call, seconds >= 0 (devices that keep their own
    /// time ignore it).
    virtual void Advance(float seconds) = 0;
    /// False once the device was unplugged or lost; the manager then replaces it.
    virtual bool IsConnected() const = 0;

    /// Offline mixers only: mixes the next frames into interleaved stereo floats (the span's
    /// size is twice the frame count). False on devices that play to a speaker or nowhere.
    virtual bool Render(std::span<float> stereo) {
        (void)stereo;
        return false;
    }
    /// Mixing rate in Hz; 0 when the device does not mix.
    virtual int SampleRate() const { return 0; }
};

}  // namespace engine
