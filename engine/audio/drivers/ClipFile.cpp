/*
 * Reads clips into 16-bit samples and writes float samples as 16-bit WAV, through libsndfile. Both
 * readers go through OpenForReading, which loads the file into a MemoryClip, opens it with the
 * MEMORY_IO callbacks and rejects unsuitable clips before decoding. The caller owns the returned
 * handle and must close it while its MemoryClip is still alive. Failures come back as false with a
 * text in error.
 */
#include "engine/audio/drivers/ClipFile.h"

#include "engine/core/FileText.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int MAX_CHANNELS = 2;

// libsndfile reads the clip from memory: the file is read once through FileText, which stops at
// the size limit instead of letting a huge or endless file be decoded.
struct MemoryClip {
    // The callbacks keep 0 <= at <= bytes.size(), which Read needs for its clamp and copy.
    std::string bytes;
    sf_count_t at = 0;

    static sf_count_t Length(void* self) { return sf_count_t(static_cast<MemoryClip*>(self)->bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto* m = static_cast<MemoryClip*>(self);
        const sf_count_t size = sf_count_t(m->bytes.size());
        const sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
        // Written as two comparisons so that base + offset is never computed out of range. With
        // 100 bytes and at = 40, a SEEK_CUR of 60 lands on the end, while 61 or -41 returns -1 and
        // leaves the position alone.
        if (offset < -base || offset > size - base) return -1;
        m->at = base + offset;
        return m->at;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        auto* m = static_cast<MemoryClip*>(self);
        // Gives what is left when more is asked for: 64 wanted with 10 remaining copies 10, and at
        // the end it returns 0.
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(m->bytes.size()) - m->at);
        std::memcpy(out, m->bytes.data() + m->at, size_t(n));
        m->at += n;
        return n;
    }
    // Present only to fill the callback table; the handle is opened for reading.
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<MemoryClip*>(self)->at; }
};

// The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO MEMORY_IO{&MemoryClip::Length, &MemoryClip::Seek, &MemoryClip::Read, &MemoryClip::Write,
                        &MemoryClip::Tell};

// libsndfile keeps the address of clip and reads through it until sf_close, so clip must not move
// or be destroyed before then. On nullptr there is nothing to close.
SNDFILE* OpenForReading(const std::string& path, MemoryClip& clip, SF_INFO& sf, std::string& error) {
    sf = {};
    FileText::Result file = FileText::Read(path, MAX_CLIP_BYTES);
    if (!file) {
        error = file.error;
        return nullptr;
    }
    clip.bytes = std::move(file.text);
    clip.at = 0;
    SNDFILE* handle = sf_open_virtual(&MEMORY_IO, SFM_READ, &sf, &clip);
    if (!handle) {
        // No handle exists after a failed open, so the reason is asked for with a null one.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // The sample rate check also protects the division below from zero.
    if (sf.channels < 1 || sf.channels > MAX_CHANNELS || sf.samplerate <= 0 || sf.frames <= 0) {
        error = "expected a non-empty mono or stereo clip";
        sf_close(handle);
        return nullptr;
    }
    // A compressed clip decodes to more than its file: its header's length is checked before
    // anything is decoded.
    if (sf.frames / sf.samplerate > MAX_CLIP_SECONDS) {
        error = "'" + path + "' is longer than " + std::to_string(MAX_CLIP_SECONDS) + " s; it is not read";
        sf_close(handle);
        return nullptr;
    }
    return handle;
}

void Fill(const SF_INFO& sf, ClipInfo& info) {
    info.sampleRate = sf.samplerate;
    info.channels = sf.channels;
    info.frames = sf.frames;
}

}  // namespace

// Loads the whole file but decodes no samples; info is written only on success.
bool ReadClipInfo(const std::string& path, ClipInfo& info, std::string& error) {
    SF_INFO sf;
    MemoryClip clip;
    SNDFILE* file = OpenForReading(path, clip, sf, error);
    if (!file) return false;
    Fill(sf, info);
    sf_close(file);
    return true;
}

bool ReadClipSamples(const std::string& path, ClipInfo& info, ClipSamples& samples, std::string& error) {
    SF_INFO sf;
    MemoryClip clip;
    SNDFILE* file = OpenForReading(path, clip, sf, error);
    if (!file) return false;
    Fill(sf, info);
    samples.sampleRate = sf.samplerate;
    samples.channels = sf.channels;
    samples.samples.resize(static_cast<size_t>(sf.frames) * sf.channels);
    // Counts in frames, not single values, so a stereo clip fills two shorts per frame, matching
    // the resize above.
    sf_count_t read = sf_readf_short(file, samples.samples.data(), sf.frames);
    sf_close(file);
    // On this failure info and samples have already been written, so callers must go by the return
    // value.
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
    // channels must not be zero. An incomplete last frame is dropped: 5 values in stereo write 2
    // frames.
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    // Fetched before sf_close, which frees the handle holding the error.
    if (!ok) error = sf_strerror(file);
    sf_close(file);
    return ok;
}

}  // namespace engine
