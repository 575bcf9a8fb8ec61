/*
 * Plays named sounds from a bank on a fixed set of device voices. Setup opens the output first and
 * then reads the bank, because the device decides whether clips are queued for decoding. A play
 * finds the sound's group, settles gain and pitch, takes a voice, picks a clip, decodes it on
 * first use and starts it. The voice table mirrors the device's slots by index; Update clears
 * ended voices from it and swaps in a null device once the output is lost. Missing outputs and
 * unreadable clips are logged, not reported to the caller.
 */
#include "engine/audio/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/drivers/ClipFile.h"
#include "engine/audio/drivers/NullAudioDevice.h"
#include "engine/audio/drivers/OpenALDevice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

constexpr int MAX_VOICES = 256;
// These limits apply to a pitch passed by the caller; a pitch drawn from the bank's range is not
// clamped against them.
constexpr float MIN_PITCH = 0.1f;
constexpr float MAX_PITCH = 8.0f;

// Not owning: set by the constructors, cleared by the destructor of the manager it points to.
AudioManager* instance = nullptr;

// Lets the maps be searched with a string_view without building a string.
struct NameHash {
    using is_transparent = void;
    // A std::string key converts to string_view here, so stored names and searched names hash
    // alike.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The transparent std::equal_to<> is needed along with NameHash::is_transparent; without either,
// find would not accept a string_view.
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// One clip file, shared by index between the sounds that name it, so it is read and decoded once.
struct Clip {
    float lengthSeconds = 0.0f;
    // Stays -1 until DecodeClip uploads the clip, and for good when the decoding or the upload
    // fails.
    int deviceClip = -1;
    // False when the file's header could not be read; the entry is still kept so that the same
    // name is not tried and logged again.
    bool usable = false;
    // The file to decode the first time the clip plays, when the device mixes samples: most
    // clips of the bank are never heard in a session, and the device keeps those it is given.
    std::string pendingPath;
    std::string soundName;  // for the log line when that decoding fails
};

struct Group {
    SoundGroup sound;
    std::vector<int> clips;  // indices into State::clips, usable ones only
    // A position in this group's clips, not in State::clips; -1 until the first pick.
    int lastPick = -1;
};

// What the manager knows of the device slot with the same index. The group is an index into
// State::groups, and owner 0 means nobody can stop the voice by owner.
struct Voice {
    int group = -1;  // -1: free
    uint64_t owner = 0;
    uint64_t startSerial = 0;
};

}  // namespace

struct AudioManager::State {
    AudioConfig config;
    std::unique_ptr<AudioDevice> device;
    AudioOutput output = AudioOutput::Null;
    std::vector<Group> groups;
    NameMap<int> groupIndex;
    std::vector<Clip> clips;
    NameMap<int> clipIndex;
    std::vector<Voice> voices;
    // Grows by one per started voice, so a smaller serial means an older voice.
    uint64_t nextSerial = 1;
    bool muted = false;
    float volume = 1.0f;  // the listener gain while not muted
    // The listener is remembered here so that OpenOutput can hand it to a replacement device.
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerForward{0.0f, 0.0f, -1.0f};
    glm::vec3 listenerUp{0.0f, 1.0f, 0.0f};
    // Pitch and clip draws share this generator, so adding, dropping or reordering a draw changes
    // all the later ones for a given seed.
    std::mt19937 random;
    mutable NameSet warnedNames;
    mutable NameSet warnedClips;
    bool warnedAllLooping = false;

    void Begin(const AudioConfig& setup, std::unique_ptr<AudioDevice> given, bool wasGiven);
    void OpenOutput(std::unique_ptr<AudioDevice> given, bool wasGiven);
    void LoadBank();
    void ResetVoices();
    void Start(std::string_view name, const glm::vec3* position, uint64_t owner, float volume,
               std::optional<float> pitch);
    int PickClip(Group& group);
    /// Decodes a clip and hands it to the device; on failure (logged) it plays nothing.
    void DecodeClip(Clip& clip);
    int TakeVoice();
    void FreeFinishedVoices();
};

void AudioManager::State::Begin(const AudioConfig& setup, std::unique_ptr<AudioDevice> given, bool wasGiven) {
    // Runs before the constructor sets instance, so it sees an earlier manager. With asserts
    // compiled out, the new manager simply replaces it as the instance.
    assert(!instance && "AudioManager: a second manager while one exists; the newest takes over");
    config = setup;
    random.seed(setup.seed);
    OpenOutput(std::move(given), wasGiven);
    LoadBank();
}

// Also called by Update to replace a lost device, so it must leave the voice table, listener and
// gain matching whatever device it ends up with.
void AudioManager::State::OpenOutput(std::unique_ptr<AudioDevice> given, bool wasGiven) {
    int voiceCount = config.voiceCount;
    // An out-of-range count is replaced, not clamped: 300 gives 32 voices, not 256.
    if (voiceCount < 1 || voiceCount > MAX_VOICES) {
        Log::Warning("[Audio] voiceCount {} is outside [1, {}]; 32 are used", voiceCount, MAX_VOICES);
        voiceCount = 32;
    }
    std::string whyNot;
    if (wasGiven) {
        device = std::move(given);
        // A given device is reported under the configured output, whatever it really is; Update
        // corrects this after its own swap.
        output = device ? config.output : AudioOutput::Null;
    } else if (config.output == AudioOutput::Loopback) {
        device = OpenLoopbackAudioDevice(voiceCount, config.loopbackSampleRate, whyNot);
        if (!device) Log::Error("[Audio] no loopback mixer: {}; going on without sound", whyNot);
        output = AudioOutput::Loopback;
    } else if (config.output != AudioOutput::Null) {
        device = OpenSystemAudioDevice(voiceCount, whyNot);
        if (!device) {
            if (config.output == AudioOutput::OpenAL) {
                Log::Error("[Audio] no sound output: {}; going on without sound", whyNot);
            } else {
                Log::Info("[Audio] no sound output ({}); going on without sound", whyNot);
            }
        }
        output = config.output;
    }
    // Reached for the Null output, for a failed open and for a null pointer given by the caller.
    // Past this point device is never null, which the other methods rely on.
    if (!device) {
        device = std::make_unique<NullAudioDevice>(voiceCount);
        output = AudioOutput::Null;
    }
    // Sized from the device, not from voiceCount, since a given device brings its own number of
    // slots.
    voices.assign(static_cast<size_t>(device->VoiceCount()), Voice{});
    device->SetListener(listenerPosition, listenerForward, listenerUp);
    device->SetMasterGain(muted ? 0.0f : volume);
}

void AudioManager::State::LoadBank() {
    SoundBank bank = SoundBank::LoadFile(config.bankPath);
    Log::Info("[Audio] sound bank {}: {} sounds", config.bankPath, bank.Groups().size());
    const bool decode = device->WantsSamples();
    for (const SoundGroup& sound : bank.Groups()) {
        Group group{sound, {}, -1};
        for (const std::string& clipName : sound.clips) {
            // A clip named by several sounds is loaded for the first of them; that sound's name is
            // the one used in log lines.
            auto known = clipIndex.find(clipName);
            int index;
            if (known != clipIndex.end()) {
                index = known->second;
            } else {
                Clip clip;
                std::string path = config.ClipPath(clipName);
                std::string error;
                ClipInfo info;
                // Lengths are read even for a device that wants no samples, as a voice there is
                // timed by them.
                if (!ReadClipInfo(path, info, error)) {
                    Log::Error(
                        "[Audio] sound '{}': clip file '{}' cannot be read ({}); the sound plays without it",
                        sound.name, path, error);
                } else {
                    clip.lengthSeconds = info.LengthSeconds();
                    clip.usable = true;
                    if (sound.spatial && info.channels != 1) {
                        Log::Warning(
                            "[Audio] sound '{}': clip '{}' is not mono, so it is not heard from a position",
                            sound.name, path);
                    }
                    if (decode) {
                        clip.pendingPath = path;
                        clip.soundName = sound.name;
                    }
                }
                index = static_cast<int>(clips.size());
                clips.push_back(clip);
                clipIndex.emplace(clipName, index);
            }
            // Leaving out unusable clips means PickClip needs no check, but a group may end up
            // empty, which Start handles.
            if (clips[index].usable) group.clips.push_back(index);
        }
        groupIndex.emplace(sound.name, static_cast<int>(groups.size()));
        groups.push_back(std::move(group));
    }
}

// Must run while the device that plays these voices is still in place, so before OpenOutput
// replaces it.
void AudioManager::State::ResetVoices() {
    for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].group >= 0) device->StopVoice(static_cast<int>(i));
        voices[i] = Voice{};
    }
}

void AudioManager::State::DecodeClip(Clip& clip) {
    std::string path;
    // Emptied before reading, so a clip that fails is not read and logged again at each play.
    path.swap(clip.pendingPath);
    ClipInfo info;
    ClipSamples samples;
    std::string error;
    if (!ReadClipSamples(path, info, samples, error)) {
        Log::Error("[Audio] sound '{}': clip file '{}' cannot be read ({}); the sound plays without it",
                   clip.soundName, path, error);
        return;
    }
    clip.deviceClip = device->UploadClip(samples);
    if (clip.deviceClip < 0)
        Log::Error("[Audio] sound '{}': the output refused clip '{}'", clip.soundName, path);
}

// Needs a group with at least one clip. A single clip is returned without using up a random draw.
int AudioManager::State::PickClip(Group& group) {
    int count = static_cast<int>(group.clips.size());
    int pick = 0;
    if (count > 1) {
        // Never the same variation twice in a row: draw among the others.
        pick = std::uniform_int_distribution<int>(0, count - (group.lastPick >= 0 ? 2 : 1))(random);
        // Stepping over the last pick keeps the others equally likely. With 3 clips and lastPick 1
        // the draw is 0 or 1: 0 stays 0, and 1 becomes 2.
        if (group.lastPick >= 0 && pick >= group.lastPick) ++pick;
    }
    group.lastPick = pick;
    return group.clips[pick];
}

// The device does not report ended voices, so each occupied slot is asked.
void AudioManager::State::FreeFinishedVoices() {
    for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].group >= 0 && !device->IsVoicePlaying(static_cast<int>(i))) voices[i] = Voice{};
    }
}

// Returns a free slot, else stops the oldest one-shot voice and returns its slot, else -1. Looping
// voices are never taken: with a loop of serial 3 and one-shots of serials 5 and 9, the slot of 5
// is reused.
int AudioManager::State::TakeVoice() {
    FreeFinishedVoices();
    int oldest = -1;
    for (size_t i = 0; i < voices.size(); ++i) {
        const Voice& v = voices[i];
        if (v.group < 0) return static_cast<int>(i);
        if (!groups[v.group].sound.loop && (oldest < 0 || v.startSerial < voices[oldest].startSerial)) {
            oldest = static_cast<int>(i);
        }
    }
    if (oldest >= 0) {
        device->StopVoice(oldest);
        voices[oldest] = Voice{};
    }
    return oldest;
}

void AudioManager::State::Start(std::string_view name, const glm::vec3* position, uint64_t owner,
                                float volume, std::optional<float> pitch) {
    auto found = groupIndex.find(name);
    if (found == groupIndex.end()) {
        if (warnedNames.emplace(name).second) {
            Log::Warning("[Audio] no sound named '{}' in the bank; nothing plays", name);
        }
        return;
    }
    Group& group = groups[found->second];
    if (group.clips.empty()) return;  // its clips failed to load, which was logged then

    assert(volume >= 0.0f && "AudioManager: volume below 0");
    assert((!pitch || *pitch > 0.0f) && "AudioManager: pitch must be above 0");
    // A volume that is not finite becomes 0, so infinity is silent, not full. Otherwise the
    // clamped volume scales the bank's: 0.5 on a sound of volume 0.8 gives 0.4.
    float gain = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f) * group.sound.volume;
    float chosenPitch;
    if (pitch) {
        chosenPitch =
            std::isfinite(*pitch) && *pitch > 0.0f ? std::clamp(*pitch, MIN_PITCH, MAX_PITCH) : 1.0f;
    } else {
        // The distribution requires pitchMin to be no greater than pitchMax.
        chosenPitch =
            std::uniform_real_distribution<float>(group.sound.pitchMin, group.sound.pitchMax)(random);
    }

    // Taken before the clip is picked, so a dropped play neither decodes a file nor changes
    // lastPick. Its pitch draw has already been made.
    int voice = TakeVoice();
    if (voice < 0) {
        if (!warnedAllLooping) {
            Log::Warning(
                "[Audio] every voice holds a looping sound; '{}' and later plays beyond the limit are "
                "dropped",
                name);
            warnedAllLooping = true;
        }
        return;
    }
    Clip& clip = clips[PickClip(group)];
    // The device is asked again because it may have been replaced since the bank was loaded,
    // leaving paths pending that a null device has no use for.
    if (!clip.pendingPath.empty() && device->WantsSamples()) DecodeClip(clip);
    VoiceStart start;
    start.clip = clip.deviceClip;
    start.lengthSeconds = clip.lengthSeconds;
    start.gain = gain;
    start.pitch = chosenPitch;
    start.loop = group.sound.loop;
    // A spatial sound started through Play has no position and is heard at the listener.
    start.spatial = group.sound.spatial && position != nullptr;
    if (position) start.position = *position;
    start.minDistance = group.sound.minDistance;
    start.maxDistance = group.sound.maxDistance;
    // The slot is recorded only on success; after a failure it stays free, though a voice
    // TakeVoice stopped for it is gone.
    if (device->StartVoice(voice, start)) {
        voices[voice] = Voice{found->second, owner, nextSerial++};
    }
}

AudioManager::AudioManager(const AudioConfig& config) : state(std::make_unique<State>()) {
    state->Begin(config, nullptr, false);
    instance = this;
    Log::Info("[Audio] {} sounds on {} ({} voices)", state->groups.size(), state->device->Describe(),
              state->voices.size());
}

AudioManager::AudioManager(const AudioConfig& config, std::unique_ptr<AudioDevice> device)
    : state(std::make_unique<State>()) {
    state->Begin(config, std::move(device), true);
    instance = this;
}

AudioManager::~AudioManager() {
    state->ResetVoices();
    // An older manager destroyed after a newer one took over must not clear the newer one's
    // pointer.
    if (instance == this) instance = nullptr;
}

AudioManager* AudioManager::Instance() {
    return instance;
}
bool AudioManager::Exists() {
    return instance != nullptr;
}

void AudioManager::Play(std::string_view name, float volume, std::optional<float> pitch) {
    state->Start(name, nullptr, 0, volume, pitch);
}

void AudioManager::PlayAt(std::string_view name, const glm::vec3& position, uint64_t ownerId, float volume,
                          std::optional<float> pitch) {
    state->Start(name, &position, ownerId, volume, pitch);
}

void AudioManager::StopByName(std::string_view name) {
    auto found = state->groupIndex.find(name);
    if (found == state->groupIndex.end()) return;
    for (size_t i = 0; i < state->voices.size(); ++i) {
        if (state->voices[i].group == found->second) {
            state->device->StopVoice(static_cast<int>(i));
            state->voices[i] = Voice{};
        }
    }
}

void AudioManager::StopByOwner(uint64_t ownerId) {
    // Owner 0 marks voices started without an owner, which must not be stopped together as if they
    // shared one.
    if (ownerId == 0) return;
    for (size_t i = 0; i < state->voices.size(); ++i) {
        if (state->voices[i].group >= 0 && state->voices[i].owner == ownerId) {
            state->device->StopVoice(static_cast<int>(i));
            state->voices[i] = Voice{};
        }
    }
}

void AudioManager::StopAll() {
    state->ResetVoices();
}

// Voices keep running silently, and the volume is kept for UnmuteAll.
void AudioManager::MuteAll() {
    state->muted = true;
    state->device->SetMasterGain(0.0f);
}

void AudioManager::UnmuteAll() {
    state->muted = false;
    state->device->SetMasterGain(state->volume);
}

void AudioManager::SetVolume(float volume) {
    state->volume = std::clamp(volume, 0.0f, 1.0f);
    // While muted the new volume is only stored; UnmuteAll applies it.
    if (!state->muted) state->device->SetMasterGain(state->volume);
}

float AudioManager::Volume() const {
    return state->volume;
}

bool AudioManager::IsMuted() const {
    return state->muted;
}

void AudioManager::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    state->listenerPosition = position;
    state->listenerForward = forward;
    state->listenerUp = up;
    state->device->SetListener(position, forward, up);
}

void AudioManager::Update(float unscaledDeltaSeconds) {
    // Time moves first, so voices that end within this step are freed by the same call.
    state->device->Advance(std::max(0.0f, unscaledDeltaSeconds));
    if (!state->device->IsConnected()) {
        Log::Warning("[Audio] the sound output {} was disconnected; the game goes on without sound",
                     state->device->Describe());
        state->ResetVoices();
        // The null device gets as many slots as the lost one had. Sounds that were playing, loops
        // included, are not restarted.
        state->OpenOutput(std::make_unique<NullAudioDevice>(static_cast<int>(state->voices.size())), true);
        state->output = AudioOutput::Null;
        return;
    }
    state->FreeFinishedVoices();
}

float AudioManager::ClipLength(std::string_view clipName) const {
    auto found = state->clipIndex.find(clipName);
    // A clip whose file could not be read is still listed, so it gives 0 here without a warning.
    if (found != state->clipIndex.end()) return state->clips[found->second].lengthSeconds;
    if (state->warnedClips.emplace(clipName).second) {
        Log::Warning("[Audio] ClipLength: no clip named '{}' in the bank", clipName);
    }
    return 0.0f;
}

// True even for a sound whose clips all failed to load and which therefore plays nothing.
bool AudioManager::HasSound(std::string_view name) const {
    return state->groupIndex.contains(name);
}

// The pointer leads into groups, which does not change after the bank is loaded, so it holds for
// the manager's lifetime.
const SoundGroup* AudioManager::FindSound(std::string_view name) const {
    auto found = state->groupIndex.find(name);
    return found == state->groupIndex.end() ? nullptr : &state->groups[found->second].sound;
}

std::vector<std::string> AudioManager::SoundNames() const {
    std::vector<std::string> names;
    names.reserve(state->groups.size());
    for (const Group& g : state->groups) names.push_back(g.sound.name);
    return names;
}

int AudioManager::PlayingCount(std::string_view name) const {
    auto found = state->groupIndex.find(name);
    if (found == state->groupIndex.end()) return 0;
    int count = 0;
    for (size_t i = 0; i < state->voices.size(); ++i) {
        // The device is asked too, because a voice that ended since the last cleanup still has its
        // group in the table.
        if (state->voices[i].group == found->second && state->device->IsVoicePlaying(static_cast<int>(i)))
            ++count;
    }
    return count;
}

int AudioManager::OwnerPlayingCount(uint64_t ownerId) const {
    if (ownerId == 0) return 0;
    int count = 0;
    for (size_t i = 0; i < state->voices.size(); ++i) {
        const Voice& v = state->voices[i];
        if (v.group >= 0 && v.owner == ownerId && state->device->IsVoicePlaying(static_cast<int>(i))) ++count;
    }
    return count;
}

AudioOutput AudioManager::ActiveOutput() const {
    return state->output;
}

bool AudioManager::Render(std::span<float> stereo) {
    return state->device->Render(stereo);
}

int AudioManager::SampleRate() const {
    return state->device->SampleRate();
}

}  // namespace engine
