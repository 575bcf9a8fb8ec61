#pragma once
// OpenAL Soft outputs: the system's default device and the offline loopback mixer. The OpenAL
// headers stay in OpenALDevice.cpp.

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine {

/// Opens the system's default output with up to voiceCount sources. nullptr when there is no
/// device (no sound card, no sound server); whyNot then says what failed.
std::unique_ptr<AudioDevice> OpenSystemAudioDevice(int voiceCount, std::string& whyNot);

/// Opens OpenAL Soft's loopback mixer: stereo floats at sampleRate Hz, pulled by Render.
/// nullptr when the library lacks the loopback extension; whyNot then says so.
std::unique_ptr<AudioDevice> OpenLoopbackAudioDevice(int voiceCount, int sampleRate, std::string& whyNot);

}  // namespace engine
