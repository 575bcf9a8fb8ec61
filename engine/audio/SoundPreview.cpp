/*
 * Plays a bank sound on a live output or mixes it offline, in both cases by starting it on an
 * AudioManager and looping until PlayingCount falls to zero. PlayAndWait builds a manager for the
 * one call and paces itself by sleeping; Render uses the member manager and advances only as fast
 * as it pulls blocks. Looping sounds would never end by themselves, so both loops stop them by
 * name.
 */
#include "engine/audio/SoundPreview.h"

#include "engine/audio/drivers/ClipFile.h"
#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

// Render's step: its results are whole multiples of this many frames.
constexpr int RENDER_BLOCK_FRAMES = 512;
constexpr float POLL_SECONDS = 0.02f;

}  // namespace

bool SoundPreview::PlayAndWait(const AudioConfig& config, std::string_view name, float loopSeconds) {
    AudioConfig speakers = config;
    // An explicit OpenAL choice is kept; any other setting, Loopback and Null included, becomes
    // Auto.
    if (speakers.output != AudioOutput::OpenAL) speakers.output = AudioOutput::Auto;
    AudioManager manager(speakers);
    if (!manager.HasSound(name)) {
        Log::Error("[Audio] no sound named '{}' in the bank", name);
        return false;
    }
    if (manager.ActiveOutput() == AudioOutput::Null) {
        Log::Error("[Audio] no sound output to play '{}' on", name);
        return false;
    }
    manager.Play(name, 1.0f);
    const auto start = std::chrono::steady_clock::now();
    // The bank check above guarantees that FindSound is not null here. Update must run on each
    // pass to free finished voices. The loop limit uses the steady clock, as a sleep may last
    // longer than asked.
    while (manager.PlayingCount(name) > 0) {
        std::this_thread::sleep_for(std::chrono::duration<float>(POLL_SECONDS));
        manager.Update(POLL_SECONDS);
        float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        if (manager.FindSound(name)->loop && elapsed > loopSeconds) manager.StopByName(name);
    }
    return true;
}

AudioConfig SoundPreview::AsLoopback(AudioConfig config) {
    config.output = AudioOutput::Loopback;
    return config;
}

SoundPreview::SoundPreview(const AudioConfig& config) : manager(AsLoopback(config)) {}

std::vector<float> SoundPreview::Render(std::string_view name, float loopSeconds, std::optional<float> pitch,
                                        float maxSeconds) {
    std::vector<float> out;
    if (manager.SampleRate() <= 0) return out;
    // Clears sounds left on the shared manager, which would otherwise be mixed into this result.
    manager.StopAll();
    manager.Play(name, 1.0f, pitch);
    if (manager.PlayingCount(name) == 0) return out;
    const size_t maxFrames = static_cast<size_t>(maxSeconds * manager.SampleRate());
    const size_t loopFrames = static_cast<size_t>(loopSeconds * manager.SampleRate());
    const bool loop = manager.FindSound(name)->loop;
    std::vector<float> block(RENDER_BLOCK_FRAMES * 2);
    // Limits are tested between blocks, so the length rounds up: 3 s at 44100 Hz is 132300 frames
    // and comes out as 259 blocks, 132608 frames. maxSeconds also caps looping sounds.
    while (manager.PlayingCount(name) > 0 && out.size() / 2 < maxFrames) {
        manager.Render(block);
        out.insert(out.end(), block.begin(), block.end());
        if (loop && out.size() / 2 >= loopFrames) manager.StopByName(name);
    }
    manager.StopAll();
    return out;
}

int SoundPreview::RenderAll(const std::string& dir, float loopSeconds) {
    int failed = 0;
    for (const std::string& name : manager.SoundNames()) {
        std::vector<float> samples = Render(name, loopSeconds);
        // An empty render counts as a failure and writes no file. No pitch is passed, so a group
        // with a pitch range may render differently each time.
        if (samples.empty() || !WriteWav(dir + "/" + name + ".wav", samples, manager.SampleRate())) ++failed;
    }
    return failed;
}

bool SoundPreview::WriteWav(const std::string& path, std::span<const float> stereo, int sampleRate) {
    std::string error;
    if (!WriteWavFile(path, stereo, 2, sampleRate, error)) {
        Log::Error("[Audio] cannot write '{}': {}", path, error);
        return false;
    }
    return true;
}

}  // namespace engine
