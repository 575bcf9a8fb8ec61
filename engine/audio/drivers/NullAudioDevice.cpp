/*
 * Plays clips as countdowns: StartVoice fills a slot with a duration, Advance runs the non-looping
 * slots down, and IsVoicePlaying reads the flag that Advance or StopVoice clears.
 */
#include "engine/audio/drivers/NullAudioDevice.h"

#include <cassert>

namespace engine {

NullAudioDevice::NullAudioDevice(int voiceCount) : voices(static_cast<size_t>(voiceCount)) {}

bool NullAudioDevice::StartVoice(int voice, const VoiceStart& start) {
    assert(voice >= 0 && voice < VoiceCount() && "NullAudioDevice: voice slot out of range");
    if (voice < 0 || voice >= VoiceCount()) return false;
    // A higher pitch shortens the countdown: a 3 s clip at pitch 1.5 lasts 2 s. Starting a busy
    // slot replaces its countdown.
    voices[voice] = {true, start.loop, start.lengthSeconds / start.pitch};
    return true;
}

void NullAudioDevice::StopVoice(int voice) {
    if (voice >= 0 && voice < VoiceCount()) voices[voice].playing = false;
}

bool NullAudioDevice::IsVoicePlaying(int voice) const {
    return voice >= 0 && voice < VoiceCount() && voices[voice].playing;
}

void NullAudioDevice::Advance(float seconds) {
    for (Voice& v : voices) {
        if (!v.playing || v.loop) continue;
        v.remainingSeconds -= seconds;
        if (v.remainingSeconds <= 0.0f) v.playing = false;
    }
}

}  // namespace engine
