#pragma once
// How the audio manager is set up: where the bank and the clips are, and where the mix goes.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Where the mixed sound goes.
enum class AudioOutput {
    /// The system's default output. With no device (a machine without a sound card) the manager
    /// logs one line and goes on with the Null output.
    Auto,
    /// Like Auto, but a missing device is logged as an error: the caller asked for real sound.
    OpenAL,
    /// An offline mixer: nothing reaches a speaker; AudioManager::Render pulls the mixed samples.
    /// Tests and the sound preview tool use it.
    Loopback,
    /// No mixing at all: voices only keep time (each lasts its clip's length, measured in the
    /// seconds passed to AudioManager::Update). Headless runs use it.
    Null,
};

struct AudioConfig {
    /// The sound bank (JSON). An unreadable file leaves the bank empty, with one log line.
    std::string bankPath;
    /// Folder holding the clips, one "<clip>.wav" per clip name of the bank.
    std::string clipDir;
    /// Folders searched for a clip, in order, before clipDir (an asset folder's sounds/, so a
    /// bank given there may name clips of its own beside the built-in ones).
    std::vector<std::string> clipSearchDirs;
    AudioOutput output = AudioOutput::Auto;
    /// Voices mixed at once, [1, 256]. When all are busy the oldest one-shot voice is taken over.
    int voiceCount = 32;
    /// Sample rate of the Loopback output, in Hz, [8000, 192000].
    int loopbackSampleRate = 44100;
    /// Seed of the random variation (clip choice and pitch draws), so a headless run repeats.
    uint32_t seed = 1;

    /// The bank and clips of the asset roots (engine::Paths::AssetRoots): the first root holding
    /// sounds/bank.json gives the bank; a clip is looked up in each root's sounds/ in turn, then
    /// among the built-in clips (an install's share/houseflip/sounds, or those this build
    /// synthesised).
    static AudioConfig Defaults();

    /// The file a clip of the bank is read from: the first clipSearchDirs entry holding it, else
    /// clipDir's (even when missing, so the message names the built-in place).
    std::string ClipPath(const std::string& clipName) const;
};

}  // namespace engine
