// The shipped bank and the clips this build synthesised.

#include "engine/audio/AudioManager.h"
#include "engine/audio/SoundPreview.h"
#include "engine/audio/drivers/ClipFile.h"
#include "tests/support/LogRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::test {
namespace {

// Keeps the default paths, which lead to the shipped bank and its clips, and changes only the
// output, so the tests need no sound card.
AudioConfig ShippedBank(AudioOutput output) {
    AudioConfig config = AudioConfig::Defaults();
    config.output = output;
    return config;
}

// The flag is compared with the bank's own loop setting. A looping sound listed as a one-shot
// would run on with nobody stopping it, and the reverse would fall silent too early.
struct GameSound {
    const char* name;
    bool loops;  // runs until the game stops it
};

// Every name the game plays or stops, spelled as the game spells it.
constexpr GameSound GAME_SOUNDS[] = {
    {"Jump", false},      {"SFX_GlassBreak", false}, {"LevelDone", false}, {"LevelLose", false},
    {"Duck", false},      {"Coin", false},           {"LightOn", false},   {"Shelf_02", false},
    {"water", false},     {"valve", false},          {"Toaster", false},   {"Toilet", false},
    {"Skateboard", true}, {"Cupboard", true},        {"Bell", false},      {"Bike", true},
    {"Vacuum", false},    {"Tire", false},           {"sandDrop", false},  {"Anvil", false},
    {"Box", false},       {"Creack", false},         {"Chopper", false},   {"SportBike", false},
    {"Car", false},       {"plasticDrop", false},    {"deflate", false},   {"Treadmill", true},
    {"Microwave", false}, {"washing", true},         {"ventilator", true}, {"default", false},
};

TEST(BankContentTest, ShippedBankLoadsWithoutComplaint) {
    // Set up before the manager, because the bank is loaded and its problems are logged during
    // construction. Lines below warning level are allowed.
    support::LogRecorder log;
    AudioManager audio(ShippedBank(AudioOutput::Null));
    for (const support::LogRecorder::Line& line : log.Lines()) {
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
    EXPECT_FALSE(audio.SoundNames().empty());
}

TEST(BankContentTest, HoldsEveryNameTheGameUses) {
    AudioManager audio(ShippedBank(AudioOutput::Null));
    for (const GameSound& sound : GAME_SOUNDS) {
        const SoundGroup* group = audio.FindSound(sound.name);
        // Ends the test at a missing name, since the next line reads through the pointer.
        ASSERT_NE(group, nullptr) << sound.name;
        EXPECT_EQ(group->loop, sound.loops) << sound.name;
    }
}

TEST(BankContentTest, HasThreeOrMoreLoudspeakerTunesOfKnownLength) {
    AudioManager audio(ShippedBank(AudioOutput::Null));
    int tunes = 0;
    for (const std::string& name : audio.SoundNames()) {
        if (!name.starts_with("Loudspeaker_")) continue;
        ++tunes;
        // The game names a loudspeaker clip by its sound and waits for its length.
        EXPECT_EQ(audio.FindSound(name)->clips, std::vector<std::string>{name});
        // An unknown clip has length 0, so the lower bound also catches a tune whose clip did not
        // load.
        EXPECT_GT(audio.ClipLength(name), 1.0f) << name;
        EXPECT_LT(audio.ClipLength(name), 10.0f) << name;
    }
    EXPECT_GE(tunes, 3);
}

TEST(BankContentTest, EveryClipIsMono16BitAudibleAndUnclipped) {
    AudioManager audio(ShippedBank(AudioOutput::Null));
    // Sounds may share clips; the set makes sure each file is read and checked once.
    std::set<std::string> clips;
    for (const std::string& name : audio.SoundNames()) {
        for (const std::string& clip : audio.FindSound(name)->clips) clips.insert(clip);
    }
    const std::string dir = AudioConfig::Defaults().clipDir;
    for (const std::string& clip : clips) {
        ClipInfo info;
        ClipSamples samples;
        std::string error;
        ASSERT_TRUE(ReadClipSamples(dir + "/" + clip + ".wav", info, samples, error))
            << clip << ": " << error;
        EXPECT_EQ(info.channels, 1) << clip;
        EXPECT_EQ(info.sampleRate, 44100) << clip;
        int peak = 0;
        double sum = 0;
        for (int16_t s : samples.samples) {
            // Widened to int before taking the absolute value, because -32768 has no positive
            // counterpart in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
        }
        // Dividing by 32768 brings the 16-bit samples to the range of 1.0, so the bound of 0.01 is
        // about 328 steps and the peak limit of 32440 is about 0.99. A clip with no samples gives
        // 0 / 0, which is not a number and fails the RMS check.
        float rms = static_cast<float>(std::sqrt(sum / samples.samples.size()) / 32768.0);
        EXPECT_LT(peak, 32440) << clip << " reaches full scale";
        EXPECT_GT(rms, 0.01f) << clip << " is nearly silent";
    }
}

// Measures each sound as it is mixed, with its group's settings applied, where the test above
// reads the bare files. A good clip can still end up too quiet or too loud through its bank entry.
TEST(BankContentTest, EverySoundMixesAudibleAndBelowFullScale) {
    SoundPreview preview(ShippedBank(AudioOutput::Loopback));
    ASSERT_GT(preview.SampleRate(), 0);
    for (const std::string& name : preview.Manager().SoundNames()) {
        std::vector<float> stereo = preview.Render(name, 1.0f, 1.0f);
        ASSERT_FALSE(stereo.empty()) << name;
        float peak = 0;
        double sum = 0;
        // Runs over left and right samples alike, so the peak is that of the louder channel and
        // the RMS covers both.
        for (float s : stereo) {
            peak = std::max(peak, std::abs(s));
            sum += static_cast<double>(s) * s;
        }
        float rms = static_cast<float>(std::sqrt(sum / stereo.size()));
        EXPECT_LT(peak, 0.99f) << name << " clips";
        // The RMS is averaged over the whole render, so a short hit followed by silence scores
        // low. The peak has its own lower bound to catch sounds that are faint throughout.
        EXPECT_GT(peak, 0.1f) << name << " is too quiet";
        EXPECT_GT(rms, 0.005f) << name << " is nearly silent";
    }
}

}  // namespace
}  // namespace engine::test
