/*
 * Plays clips through OpenAL, with one class behind both the system output and the loopback mixer.
 * Each opener obtains an ALCdevice and hands it to Create, which makes a context current, builds
 * the object and then its sources. Voice numbers index the sources and clip numbers index the
 * buffers, so a clip must be uploaded before StartVoice can name it. The al calls take no context
 * argument and act on whichever context is current, while the alc calls name their device.
 */
#include "engine/audio/drivers/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <glm/geometric.hpp>

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

class OpenALDevice final : public AudioDevice {
public:
    // Takes over the device: every failing path closes it, here or through the destructor, so the
    // openers must not close it again.
    static std::unique_ptr<AudioDevice> Create(ALCdevice* device, const ALCint* attributes, int voiceCount,
                                               bool loopback, int sampleRate, std::string& whyNot) {
        ALCcontext* context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            whyNot = "the OpenAL context could not be created";
            // The context exists here when only making it current failed; it must go first,
            // because a device that still has a context cannot be closed.
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            return nullptr;
        }
        // The constructor already calls alDistanceModel, so the context has to be current by now.
        auto result = std::unique_ptr<OpenALDevice>(new OpenALDevice(device, context, loopback, sampleRate));
        result->CreateSources(voiceCount);
        // Fewer sources than asked for is accepted, none is not. Returning drops result, whose
        // destructor destroys the context and closes the device.
        if (result->sources.empty()) {
            whyNot = "OpenAL gave no source to play on";
            return nullptr;
        }
        return result;
    }

    ~OpenALDevice() override {
        // The deletions below act on the current context, so this one is selected first.
        alcMakeContextCurrent(context);
        if (!sources.empty()) {
            alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
            alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        }
        // Buffers go after the sources, since OpenAL refuses to delete a buffer that is still
        // attached to one.
        if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::string Describe() const override {
        if (loopback) return "loopback";
        const ALCchar* name = nullptr;
        if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
            name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
        if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        return std::string("OpenAL '") + (name ? name : "?") + "'";
    }

    int VoiceCount() const override { return static_cast<int>(sources.size()); }
    bool WantsSamples() const override { return true; }

    // The result is the index StartVoice expects in start.clip: 0 for the first upload, 2 for the
    // third. No buffer leaves the list while the device lives, so a number stays valid. A clip
    // that is neither mono nor stereo, is empty or is refused by OpenAL gives -1.
    int UploadClip(const ClipSamples& clip) override {
        ALenum format = clip.channels == 1 ? AL_FORMAT_MONO16 : clip.channels == 2 ? AL_FORMAT_STEREO16 : 0;
        if (format == 0 || clip.samples.empty()) return -1;
        // Reading the error also clears it, so the check below sees only what these calls caused.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes: one second of 48 kHz stereo is 96000 samples, so 192000 bytes.
        // OpenAL copies them, and the clip may be freed afterwards.
        alBufferData(buffer, format, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return -1;
        }
        buffers.push_back(buffer);
        return static_cast<int>(buffers.size()) - 1;
    }

    bool StartVoice(int voice, const VoiceStart& start) override {
        if (voice < 0 || voice >= VoiceCount() || start.clip < 0 ||
            start.clip >= static_cast<int>(buffers.size())) {
            return false;
        }
        ALuint source = sources[voice];
        alGetError();
        // A playing source does not accept another buffer, so a busy voice is stopped before it is
        // reused.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[start.clip]));
        alSourcef(source, AL_GAIN, start.gain);
        alSourcef(source, AL_PITCH, start.pitch);
        alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
        if (start.spatial) {
            // A source keeps its settings from the previous sound, so both branches set the
            // relative flag, the position and the rolloff.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(source, AL_POSITION, start.position.x, start.position.y, start.position.z);
            // With the constructor's distance model and rolloff 1, gain falls as minDistance /
            // distance: for a minimum of 2 and a maximum of 50, a sound 8 away plays at 0.25, and
            // beyond 50 it stays at 0.04.
            alSourcef(source, AL_REFERENCE_DISTANCE, start.minDistance);
            alSourcef(source, AL_MAX_DISTANCE, start.maxDistance);
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // Position zero relative to the listener follows it everywhere, and rolloff 0 keeps
            // distance out of the gain.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        }
        alSourcePlay(source);
        return alGetError() == AL_NO_ERROR;
    }

    void StopVoice(int voice) override {
        if (voice >= 0 && voice < VoiceCount()) alSourceStop(sources[voice]);
    }

    bool IsVoicePlaying(int voice) const override {
        if (voice < 0 || voice >= VoiceCount()) return false;
        // This value stands if the query fails. A clip that ran to its end also reports
        // AL_STOPPED, so its voice reads as free without StopVoice.
        ALint state = AL_STOPPED;
        alGetSourcei(sources[voice], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override {
        const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, position.x, position.y, position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }
    void Advance(float) override {}

    bool IsConnected() const override {
        // Without the extension a lost device cannot be noticed, so it counts as connected.
        if (!hasDisconnectExtension) return true;
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
        return connected != ALC_FALSE;
    }

    bool Render(std::span<float> stereo) override {
        if (!loopback || !renderSamples) return false;
        assert(stereo.size() % 2 == 0 && "OpenALDevice::Render: stereo buffer of odd size");
        // The mixer counts stereo frames, not floats: a span of 1024 floats asks for 512 frames.
        renderSamples(device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
        return true;
    }

    int SampleRate() const override { return sampleRate; }

private:
    OpenALDevice(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
        : device(device), context(context), loopback(loopback), sampleRate(sampleRate) {
        hasDisconnectExtension = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
        if (loopback) {
            renderSamples =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
        } else {
            ALCint rate = 0;
            alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
            // The system opener passes 0, so the rate comes from the device itself. The parameter
            // hides the field, hence the explicit this.
            this->sampleRate = rate;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    void CreateSources(int voiceCount) {
        // Ask for one source at a time: a device with fewer sources than asked still plays.
        for (int i = 0; i < voiceCount; ++i) {
            alGetError();
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
            sources.push_back(source);
        }
    }

    ALCdevice* device;
    ALCcontext* context;
    bool loopback;
    int sampleRate;
    bool hasDisconnectExtension = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Indexed by voice number; its size is VoiceCount, which may be below the count asked for.
    std::vector<ALuint> sources;
    std::vector<ALuint> buffers;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSystemAudioDevice(int voiceCount, std::string& whyNot) {
    // OpenAL Soft reports a missing device on stderr itself; the manager says it once, so the
    // library stays quiet unless the user asked for its log.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    // Without any sound card the ALSA library prints its own complaint on stderr when asked for
    // the default device; on such a machine only the sound servers are worth trying.
    std::error_code ec;
    if (!std::filesystem::exists("/dev/snd", ec)) setenv("ALSOFT_DRIVERS", "-alsa,-oss", /*overwrite=*/0);
    // OpenAL Soft reads its environment variables when it initialises, so they are set before this
    // call.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        whyNot = "OpenAL found no output device";
        return nullptr;
    }
    return OpenALDevice::Create(device, nullptr, voiceCount, false, 0, whyNot);
}

std::unique_ptr<AudioDevice> OpenLoopbackAudioDevice(int voiceCount, int sampleRate, std::string& whyNot) {
    // A null device asks about the library itself, before any device is open.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        whyNot = "the OpenAL library has no ALC_SOFT_loopback";
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!openLoopback || !formatSupported) {
        whyNot = "the OpenAL library lacks the loopback functions";
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        whyNot = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    if (!formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        whyNot = "the OpenAL loopback device cannot mix stereo floats at that rate";
        // Create has not taken the device over yet, so it is closed here.
        alcCloseDevice(device);
        return nullptr;
    }
    // No HRTF: the loopback mix is plain stereo panning, the same on every machine.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    return OpenALDevice::Create(device, attributes, voiceCount, true, sampleRate, whyNot);
}

}  // namespace engine
