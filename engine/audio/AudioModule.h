#pragma once
// Runs the audio manager in the frame: reclaims finished voices and notices a lost device once
// per frame, on real (unscaled) time so sounds end on time while the game is paused.

#include "engine/audio/AudioManager.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"

namespace engine {

class AudioModule : public EngineModule {
public:
    explicit AudioModule(const AudioConfig& config) : _audio(config) {}
    AudioManager& Audio() { return _audio; }
    void EndOfFrame(World&) override { _audio.Update(Time::unscaledDeltaTime()); }

private:
    AudioManager _audio;
};

}  // namespace engine
