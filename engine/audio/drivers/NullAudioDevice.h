#pragma once
// An output that mixes nothing: each voice lasts its clip's length (scaled by pitch), measured
// in the seconds given to Advance, so sounds start, end and stop as they would on a speaker.

#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int voiceCount);

    std::string Describe() const override { return "null"; }
    int VoiceCount() const override { return static_cast<int>(voices.size()); }
    bool WantsSamples() const override { return false; }
    int UploadClip(const ClipSamples&) override { return -1; }
    bool StartVoice(int voice, const VoiceStart& start) override;
    void StopVoice(int voice) override;
    bool IsVoicePlaying(int voice) const override;
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void SetMasterGain(float) override {}
    void Advance(float seconds) override;
    bool IsConnected() const override { return true; }

private:
    struct Voice {
        bool playing = false;
        bool loop = false;
        float remainingSeconds = 0.0f;
    };
    std::vector<Voice> voices;
};

}  // namespace engine
