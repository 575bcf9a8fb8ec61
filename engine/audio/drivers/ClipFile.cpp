#include "engine/audio/drivers/ClipFile.h"

#include <sndfile.h>

namespace engine {
namespace {

constexpr int MAX_CHANNELS = 2;

SNDFILE* OpenForReading(const std::string& path, SF_INFO& sf, std::string& error) {
    sf = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (sf.channels < 1 || sf.channels > MAX_CHANNELS || sf.samplerate <= 0 || sf.frames <= 0) {
        error = "expected a non-empty mono or stereo clip";
        sf_close(file);
        return nullptr;
    }
    return file;
}

void Fill(const SF_INFO& sf, ClipInfo& info) {
    info.sampleRate = sf.samplerate;
    info.channels = sf.channels;
    info.frames = sf.frames;
}

}  // namespace

bool ReadClipInfo(const std::string& path, ClipInfo& info, std::string& error) {
    SF_INFO sf;
    SNDFILE* file = OpenForReading(path, sf, error);
    if (!file) return false;
    Fill(sf, info);
    sf_close(file);
    return true;
}

bool ReadClipSamples(const std::string& path, ClipInfo& info, ClipSamples& samples, std::string& error) {
    SF_INFO sf;
    SNDFILE* file = OpenForReading(path, sf, error);
    if (!file) return false;
    Fill(sf, info);
    samples.sampleRate = sf.samplerate;
    samples.channels = sf.channels;
    samples.samples.resize(static_cast<size_t>(sf.frames) * sf.channels);
    sf_count_t read = sf_readf_short(file, samples.samples.data(), sf.frames);
    sf_close(file);
    if (read != sf.frames) {
        error = "the file ends early";
        return false;
    }
    return true;
}

bool WriteWavFile(const std::string& path, std::span<const float> samples, int channels, int sampleRate,
                  std::string& error) {
    SF_INFO sf{};
    sf.samplerate = sampleRate;
    sf.channels = channels;
    sf.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &sf);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    // Clip rather than wrap samples beyond full scale.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    if (!ok) error = sf_strerror(file);
    sf_close(file);
    return ok;
}

}  // namespace engine
