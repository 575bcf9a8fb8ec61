/*
 * Drives an AudioManager from outside: a sound is started by name, time is moved on, and the
 * outcome is read back as measured levels of the mixed samples or as counts of playing instances.
 * On the loopback output RenderLevels both measures and uses up time, so the order and length of
 * the renders decide which sounds are still running. The null output and two small devices written
 * here cover timekeeping, clip uploads and a lost connection. The sounds come from a TestBank,
 * built before the manager because the manager's config points at files the bank writes.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/drivers/ClipFile.h"
#include "engine/audio/drivers/NullAudioDevice.h"
#include "tests/engine/audio/TestBank.h"
#include "tests/support/LogRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace engine::test {
namespace {

// Members are initialised in the order they are declared, so the bank has written its clips and
// bank.json before the manager is built from them, and the manager is destroyed before the bank.
// gtest builds a new fixture for each test, so no playing sound, mute or listener carries over.
class LoopbackTest : public ::testing::Test {
protected:
    TestBank bank;
    AudioManager audio{bank.Config(AudioOutput::Loopback)};
};

TEST_F(LoopbackTest, PlayIsHeardUntilTheClipEnds) {
    ASSERT_EQ(audio.ActiveOutput(), AudioOutput::Loopback);
    audio.Play("Beep");
    EXPECT_EQ(audio.PlayingCount("Beep"), 1);
    // The clip is a sine of amplitude 0.5, whose RMS is about 0.35. The bound of 0.05 sits well
    // below that and far above SILENCE_RMS, so it tells sound from silence without fixing the
    // exact gain.
    EXPECT_GT(RenderLevels(audio, 0.1f).Rms(), 0.05f);

    RenderLevels(audio, 0.2f);  // past the clip's 0.25 s
    audio.Update(0.3f);
    EXPECT_EQ(audio.PlayingCount("Beep"), 0);
    EXPECT_LT(RenderLevels(audio, 0.1f).Rms(), SILENCE_RMS);
}

// The reference level is measured, not computed, so the test does not depend on how the mixer
// spreads a mono clip over two channels. "Half" plays the same clip as "Long" with a group volume
// of 0.5, so playing it at 0.5 gives 0.5 * 0.5 = 0.25 of the reference.
TEST_F(LoopbackTest, VolumeScalesTheGroupsOwnVolume) {
    audio.Play("Long");
    float full = RenderLevels(audio, 0.2f).Rms();
    // Only 0.2 s of the 1 s clip has been mixed. Without the stop, the first instance would still
    // sound and add to the next measurement.
    audio.StopAll();
    audio.Play("Long", 0.5f);
    EXPECT_NEAR(RenderLevels(audio, 0.2f).Rms(), full * 0.5f, full * 0.05f);
    audio.StopAll();
    audio.Play("Half", 0.5f);
    EXPECT_NEAR(RenderLevels(audio, 0.2f).Rms(), full * 0.25f, full * 0.05f);
}

// Both sounds loop and are started while muted. They must be counted as playing at once and be
// heard after UnmuteAll without another Play, so muting may change only what is heard.
TEST_F(LoopbackTest, MuteSilencesWhilePlaysStillStart) {
    audio.MuteAll();
    EXPECT_TRUE(audio.IsMuted());
    audio.Play("Hum");
    audio.PlayAt("Hum3D", {1, 0, -2}, 5);
    EXPECT_EQ(audio.PlayingCount("Hum"), 1);
    EXPECT_EQ(audio.PlayingCount("Hum3D"), 1);
    EXPECT_LT(RenderLevels(audio, 0.2f).Rms(), SILENCE_RMS);

    audio.UnmuteAll();
    EXPECT_FALSE(audio.IsMuted());
    RenderLevels(audio, 0.05f);  // the mixer glides to the new gain
    EXPECT_GT(RenderLevels(audio, 0.2f).Rms(), 0.05f);
}

TEST_F(LoopbackTest, StopByNameEndsEveryInstanceOfThatNameOnly) {
    audio.Play("Hum");
    // This instance shares its owner with the "Hum3D" below but its name with the plain "Hum", so
    // the test tells stopping by name from stopping by owner.
    audio.PlayAt("Hum", {3, 0, 0}, 9);
    audio.PlayAt("Hum3D", {0, 0, -2}, 9);
    audio.Play("Long");

    audio.StopByName("hum");  // names are case-sensitive: stops nothing
    EXPECT_EQ(audio.PlayingCount("Hum"), 2);

    audio.StopByName("Hum");
    EXPECT_EQ(audio.PlayingCount("Hum"), 0);
    EXPECT_EQ(audio.PlayingCount("Hum3D"), 1);
    EXPECT_EQ(audio.PlayingCount("Long"), 1);
    EXPECT_GT(RenderLevels(audio, 0.1f).Rms(), 0.01f);

    audio.StopByName("Hum3D");
    audio.StopByName("Long");
    // This short mix is thrown away, so that anything the mixer still puts out right after a stop
    // is not measured as sound.
    RenderLevels(audio, 0.02f);
    EXPECT_LT(RenderLevels(audio, 0.1f).Rms(), SILENCE_RMS);
}

TEST_F(LoopbackTest, StopByOwnerEndsOnlyTheSoundsStartedAtThatObject) {
    const glm::vec3 here{0, 0, -2};
    audio.PlayAt("Hum3D", here, 1);
    audio.PlayAt("Hum", here, 1);  // not spatial, still owned by object 1
    audio.PlayAt("Hum3D", here, 2);
    audio.Play("Hum");

    audio.StopByOwner(0);  // "no object" owns nothing
    EXPECT_EQ(audio.PlayingCount("Hum") + audio.PlayingCount("Hum3D"), 4);

    // Of the four sounds, two belong to object 1, one to object 2 and one to nobody. One "Hum3D"
    // and one "Hum" must remain, although object 1 had started a sound of each name.
    audio.StopByOwner(1);
    EXPECT_EQ(audio.OwnerPlayingCount(1), 0);
    EXPECT_EQ(audio.OwnerPlayingCount(2), 1);
    EXPECT_EQ(audio.PlayingCount("Hum3D"), 1);
    EXPECT_EQ(audio.PlayingCount("Hum"), 1);
}

// The expected side follows from right = forward x up, with up at +Y. Facing -Z puts +X on the
// right, facing +Z puts -X there, and facing +X puts +Z there, so a source at -Z is then on the
// left.
struct SideCase {
    const char* name;
    glm::vec3 forward;
    glm::vec3 source;
    bool leftLouder;
    // gtest finds this function through the argument's type and prints the case's name in messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }
};

// LoopbackTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SpatialTest : public LoopbackTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SpatialTest, SoundIsLouderOnTheSideItComesFrom) {
    const SideCase& c = GetParam();
    // The listener stands at height 1 and the source is raised by the same amount, so their offset
    // is exactly c.source. A position taken relative to the origin instead of the listener would
    // tilt the direction.
    audio.SetListener({0, 1, 0}, c.forward, {0, 1, 0});
    audio.PlayAt("Hum3D", c.source + glm::vec3{0, 1, 0}, 3);
    Levels levels = RenderLevels(audio, 0.3f);
    float louder = c.leftLouder ? levels.rmsLeft : levels.rmsRight;
    float quieter = c.leftLouder ? levels.rmsRight : levels.rmsLeft;
    EXPECT_GT(louder, 2.0f * quieter)
        << c.name << ": left " << levels.rmsLeft << ", right " << levels.rmsRight;
}

// The first two cases move only the source, the third turns the listener round, and the fourth
// uses the other axis, so a swapped or ignored forward vector fails at least one. The case names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Sides, SpatialTest,
    ::testing::Values(SideCase{"FacingMinusZ_SourceAtMinusX", {0, 0, -1}, {-4, 0, 0}, true},
                      SideCase{"FacingMinusZ_SourceAtPlusX", {0, 0, -1}, {4, 0, 0}, false},
                      SideCase{"FacingPlusZ_SourceAtMinusX", {0, 0, 1}, {-4, 0, 0}, false},
                      SideCase{"FacingPlusX_SourceAtMinusZ", {1, 0, 0}, {0, 0, -4}, true}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

TEST_F(LoopbackTest, SpatialSoundsFadeWithDistanceAndPlainOnesDoNot) {
    // Distance 1 is the minDistance of "Hum3D", and the later 20 lies well inside its maxDistance
    // of 100. The fall-off between the two must leave less than a fifth of the level.
    audio.PlayAt("Hum3D", {0, 0, -1}, 1);
    float near = RenderLevels(audio, 0.2f).Rms();
    audio.StopAll();
    audio.PlayAt("Hum3D", {0, 0, -20}, 1);
    float far = RenderLevels(audio, 0.2f).Rms();
    EXPECT_LT(far, near * 0.2f);

    audio.StopAll();
    audio.PlayAt("Hum", {0, 0, -20}, 1);  // not spatial: heard as if at the listener
    // "Hum" and "Hum3D" play the same clip at the same group volume, so the level measured up
    // close also serves as the reference for the sound without position.
    EXPECT_NEAR(RenderLevels(audio, 0.2f).Rms(), near, near * 0.1f);
}

TEST_F(LoopbackTest, PitchOverrideChangesTheSpeed) {
    audio.Play("Long", 1.0f, 2.0f);  // 1 s clip at double speed
    audio.Play("Long3D", 1.0f);      // no override: the group's pitch 1
    // At double speed the 1 s clip lasts 0.5 s, so 0.6 s is past its end but before the end of the
    // one at normal speed. No Update is called: rendering alone has to move the playing counts on.
    RenderLevels(audio, 0.6f);
    EXPECT_EQ(audio.PlayingCount("Long"), 0);
    EXPECT_EQ(audio.PlayingCount("Long3D"), 1);
}

// Three calls with "Nope", through both Play and PlayAt, give a single warning, so the two share
// their record of reported names. "Other" still gets its own warning, so the record is kept per
// name and not as one flag.
TEST_F(LoopbackTest, UnknownNamePlaysNothingAndWarnsOncePerName) {
    support::LogRecorder log;
    audio.Play("Nope");
    audio.Play("Nope");
    audio.PlayAt("Nope", {0, 0, 0}, 4);
    audio.Play("Other");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"Nope"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"Other"}), 1);
    EXPECT_EQ(audio.OwnerPlayingCount(4), 0);
    EXPECT_LT(RenderLevels(audio, 0.1f).Rms(), SILENCE_RMS);
}

TEST_F(LoopbackTest, ClipLengthsAreKnownAndUnknownClipsAreZero) {
    EXPECT_NEAR(audio.ClipLength("tone_long"), 1.0f, 1e-3f);
    EXPECT_NEAR(audio.ClipLength("tone_short"), 0.25f, 1e-3f);
    support::LogRecorder log;
    EXPECT_EQ(audio.ClipLength("Long"), 0.0f);  // a sound name, not a clip name
    EXPECT_EQ(audio.ClipLength("Long"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"Long"}), 1);
}

TEST(AudioManagerTest, MissingClipIsLoggedAndTheRestOfTheBankPlays) {
    TestBank bank;
    // The recorder has to exist before the manager, because the missing clip is reported while the
    // manager is being built.
    support::LogRecorder log;
    AudioManager audio(bank.Config(AudioOutput::Loopback));
    EXPECT_EQ(log.Count(LogLevel::Error, {"Broken", "missing_clip.wav"}), 1);
    // Two clips of one sound alternate, so if the missing clip were still among the choices, one
    // of three plays in a row would pick it and be silent.
    for (int i = 0; i < 3; ++i) {
        audio.Play("Broken");  // only its good clip is left to pick
        EXPECT_GT(RenderLevels(audio, 0.05f).Rms(), 0.05f);
        audio.StopAll();
    }
    EXPECT_TRUE(audio.HasSound("Hum"));
}

// A clip beyond the limits is refused before it is decoded, named with the limit; its sound
// plays its other clips.
TEST(AudioManagerTest, AClipBeyondTheLimitsIsNamedAndTheSoundPlaysWithoutIt) {
    struct Case {
        const char* what;
        int sampleRate;
        size_t frames;
        uintmax_t fileSize;  // 0: as written; larger: made sparse, no disk space used
        const char* named;
    };
    // Each case breaks one limit only. The first holds 4410 frames, 0.1 s of sound, in a file
    // grown one byte past the size limit. The second holds 8 * 601 = 4808 frames at 8 Hz, which is
    // 601 s of sound in a file of a few kilobytes.
    const Case cases[] = {
        {"a file larger than the limit", 44100, 4410, MAX_CLIP_BYTES + 1,
         "is larger than 32 MiB; it is not read"},
        {"a short file of a long clip", 8, 8 * (MAX_CLIP_SECONDS + 1), 0,
         "is longer than 600 s; it is not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const support::ScratchDir dir("hf-audio");
        std::string error;
        const std::vector<float> tone(c.frames, 0.25f), beep(4410, 0.5f);
        ASSERT_TRUE(WriteWavFile(dir / "big.wav", tone, 1, c.sampleRate, error)) << error;
        ASSERT_TRUE(WriteWavFile(dir / "beep.wav", beep, 1, 44100, error)) << error;
        // Growing the file adds zeros at its end and leaves the header as written, so the header
        // still describes a short clip and only the file's size can get it refused.
        if (c.fileSize) std::filesystem::resize_file(dir / "big.wav", c.fileSize);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the manager reads it.
        std::ofstream(dir / "bank.json") << R"({"sounds": {"Big": {"clips": ["big", "beep"]}}})";
        AudioConfig config;
        config.bankPath = dir / "bank.json";
        config.clipDir = dir.Path();
        config.output = AudioOutput::Loopback;
        support::LogRecorder log(support::LogRecorder::Console::Silenced);
        AudioManager audio(config);
        EXPECT_EQ(log.Count(LogLevel::Error, {"Big", dir / "big.wav", c.named}), 1);
        audio.Play("Big");
        EXPECT_GT(RenderLevels(audio, 0.05f).Rms(), 0.05f);
    }
}

// A mixing output that records the clips it is handed.
class CountingDevice final : public AudioDevice {
public:
    // The list belongs to the test and must outlive the device. The manager takes ownership of the
    // device, and the test still reads the uploads through its own variable.
    explicit CountingDevice(std::vector<size_t>& uploads) : uploads(uploads) {}
    std::string Describe() const override { return "counting device"; }
    int VoiceCount() const override { return inner.VoiceCount(); }
    bool WantsSamples() const override { return true; }
    // The index handed back is the clip's place in the list: 0 for the first upload, 1 for the
    // second.
    int UploadClip(const ClipSamples& clip) override {
        uploads.push_back(clip.samples.size());
        return int(uploads.size()) - 1;
    }
    bool StartVoice(int voice, const VoiceStart& start) override {
        // A start without an uploaded clip is refused, so a sound counts as playing only if the
        // index from UploadClip came back in the VoiceStart.
        return start.clip >= 0 && inner.StartVoice(voice, start);
    }
    void StopVoice(int voice) override { inner.StopVoice(voice); }
    bool IsVoicePlaying(int voice) const override { return inner.IsVoicePlaying(voice); }
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void SetMasterGain(float) override {}
    void Advance(float seconds) override { inner.Advance(seconds); }
    bool IsConnected() const override { return true; }

private:
    std::vector<size_t>& uploads;
    // Keeps time for the voices without mixing. The test starts five sounds, so with eight voices
    // none has to give up its voice and disturb the counts.
    NullAudioDevice inner{8};
};

// The device keeps every clip it is given, so it gets a clip when the clip first plays, once,
// whichever sounds share it; clips that never play never reach it.
TEST(AudioManagerTest, AClipReachesTheDeviceWhenItFirstPlaysAndOnlyOnce) {
    TestBank bank;
    support::LogRecorder log(support::LogRecorder::Console::Silenced);  // the bank's missing clip
    std::vector<size_t> uploads;
    AudioManager audio(bank.Config(AudioOutput::OpenAL), std::make_unique<CountingDevice>(uploads));
    EXPECT_TRUE(uploads.empty());
    EXPECT_FLOAT_EQ(audio.ClipLength("tone_long"), 1.0f);  // lengths are known before any play

    audio.Play("Long");
    EXPECT_EQ(audio.PlayingCount("Long"), 1);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], size_t(44100));  // one second, mono
    audio.Play("Half");                    // the same clip
    audio.PlayAt("Long3D", {1, 2, 3}, 7);
    audio.Play("Long");
    EXPECT_EQ(uploads.size(), 1u);
    audio.Play("Hum");
    EXPECT_EQ(uploads.size(), 2u);
    EXPECT_EQ(audio.PlayingCount("Hum"), 1);
}

TEST(AudioManagerTest, FullPoolTakesOverTheOldestOneShotNeverALoop) {
    TestBank bank;
    // The pool holds three voices. "Hum" is older than "Long" but loops, so picking simply the
    // oldest voice would end the wrong sound.
    AudioManager audio(bank.Config(AudioOutput::Loopback, 3));
    audio.Play("Hum");
    audio.Play("Long");
    audio.Play("Long3D");
    audio.Play("Beep");  // all three voices busy: "Long" is the oldest one-shot
    EXPECT_EQ(audio.PlayingCount("Hum"), 1);
    EXPECT_EQ(audio.PlayingCount("Long"), 0);
    EXPECT_EQ(audio.PlayingCount("Long3D"), 1);
    EXPECT_EQ(audio.PlayingCount("Beep"), 1);

    audio.StopAll();
    // With a loop on each of the three voices there is nothing to take over. Both plays of "Beep"
    // are dropped, and together they log one warning.
    for (int i = 0; i < 3; ++i) audio.Play("Hum");
    support::LogRecorder log;
    audio.Play("Beep");
    audio.Play("Beep");
    EXPECT_EQ(audio.PlayingCount("Hum"), 3);
    EXPECT_EQ(audio.PlayingCount("Beep"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"looping"}), 1);
}

TEST(AudioManagerTest, NullOutputKeepsTimeWithoutMixing) {
    TestBank bank;
    AudioManager audio(bank.Config(AudioOutput::Null));
    EXPECT_EQ(audio.ActiveOutput(), AudioOutput::Null);
    EXPECT_NEAR(audio.ClipLength("tone_long"), 1.0f, 1e-3f);
    // Beep lasts 0.25 s and Long, at double speed, 1 / 2 = 0.5 s. The updates add up to 0.2 s
    // (both play), 0.3 s (Beep has ended) and 0.6 s (Long has ended too), while the looping Hum
    // outlasts even 100 s more.
    audio.Play("Beep", 1.0f, 1.0f);
    audio.Play("Long", 1.0f, 2.0f);
    audio.Play("Hum");
    audio.Update(0.2f);
    EXPECT_EQ(audio.PlayingCount("Beep"), 1);
    audio.Update(0.1f);
    EXPECT_EQ(audio.PlayingCount("Beep"), 0);
    EXPECT_EQ(audio.PlayingCount("Long"), 1);
    audio.Update(0.3f);
    EXPECT_EQ(audio.PlayingCount("Long"), 0);
    audio.Update(100.0f);
    EXPECT_EQ(audio.PlayingCount("Hum"), 1);
    std::vector<float> samples(64, 1.0f);
    // The null output mixes nothing, so Render reports failure to the caller.
    EXPECT_FALSE(audio.Render(samples));
}

TEST(AudioManagerTest, VariationsNeverRepeatBackToBack) {
    TestBank bank;
    AudioManager audio(bank.Config(AudioOutput::Null));
    // With two clips, no repeat means strict alternation: long (1 s), short (0.25 s), long, ...
    std::vector<bool> longOnes;
    for (int i = 0; i < 8; ++i) {
        // The pitch is fixed at 1 so that the clip lengths are exact. After 0.5 s the short clip
        // has ended and the long one has not, so the playing count tells which of them was picked.
        audio.Play("Two", 1.0f, 1.0f);
        audio.Update(0.5f);
        longOnes.push_back(audio.PlayingCount("Two") == 1);
        audio.StopAll();
    }
    // Which clip comes first is left open; only a change from each play to the next is required.
    for (size_t i = 1; i < longOnes.size(); ++i) EXPECT_NE(longOnes[i], longOnes[i - 1]) << "play " << i;
}

// The inner block ends the manager's life before the last checks, which expect a null Instance and
// not a pointer to the destroyed object. The first check needs a process in which no other manager
// is alive.
TEST(AudioManagerTest, InstanceExistsOnlyWhileTheManagerLives) {
    TestBank bank;
    EXPECT_FALSE(AudioManager::Exists());
    {
        AudioManager audio(bank.Config(AudioOutput::Null));
        EXPECT_TRUE(AudioManager::Exists());
        EXPECT_EQ(AudioManager::Instance(), &audio);
    }
    EXPECT_FALSE(AudioManager::Exists());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

// A null output that can be unplugged.
class UnpluggableDevice final : public AudioDevice {
public:
    // The flag stays with the test, which can then cut the connection after the manager has taken
    // ownership of the device. It has to outlive the device.
    explicit UnpluggableDevice(bool& connected) : connected(connected) {}
    std::string Describe() const override { return "test device"; }
    int VoiceCount() const override { return inner.VoiceCount(); }
    bool WantsSamples() const override { return false; }
    int UploadClip(const ClipSamples&) override { return -1; }
    bool StartVoice(int voice, const VoiceStart& start) override { return inner.StartVoice(voice, start); }
    void StopVoice(int voice) override { inner.StopVoice(voice); }
    bool IsVoicePlaying(int voice) const override { return inner.IsVoicePlaying(voice); }
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void SetMasterGain(float) override {}
    void Advance(float seconds) override { inner.Advance(seconds); }
    bool IsConnected() const override { return connected; }

private:
    bool& connected;
    NullAudioDevice inner{8};
};

TEST(AudioManagerTest, LostDeviceIsNoticedOnceAndTheGameGoesOn) {
    TestBank bank;
    bool connected = true;
    AudioManager audio(bank.Config(AudioOutput::OpenAL), std::make_unique<UnpluggableDevice>(connected));
    // Muted before the loss, so that the check further down shows the mute being carried over to
    // the output that takes over.
    audio.MuteAll();
    audio.Play("Hum");
    audio.Update(0.016f);
    EXPECT_EQ(audio.PlayingCount("Hum"), 1);

    // Recording starts only now, so the error about the bank's missing clip is not among the lines
    // and the final count of one covers just the loss.
    support::LogRecorder log;
    connected = false;
    // The loss is noticed during Update. The manager then changes to the null output, and the loop
    // that was playing is not restarted there.
    audio.Update(0.016f);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"test device", "disconnected"}), 1);
    EXPECT_EQ(audio.ActiveOutput(), AudioOutput::Null);
    EXPECT_EQ(audio.PlayingCount("Hum"), 0);
    EXPECT_TRUE(audio.IsMuted());

    audio.Play("Hum");
    audio.StopByName("Hum");
    audio.PlayAt("Long3D", {1, 2, 3}, 6);
    audio.Update(0.016f);
    EXPECT_EQ(audio.OwnerPlayingCount(6), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Run in a fresh process (threadsafe death-test style) so OpenAL starts up with no backend at all,
// as on a machine without a sound card.
TEST(AudioManagerDeathTest, NoSoundCardMeansOneMessageAndSilentPlay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto body = [] {
        // OpenAL Soft reads these variables as it starts, so they must be set before the manager
        // is built.
        setenv("ALSOFT_DRIVERS", "none", 1);
        setenv("ALSOFT_LOGLEVEL", "0", 1);
        // std::exit does not destroy local objects. The block below therefore ends first, so that
        // the manager, the recorder and the bank are torn down, and only the result outlives it.
        bool ok;
        {
            TestBank bank;
            support::LogRecorder log;
            AudioManager audio(bank.Config(AudioOutput::Auto));
            audio.Play("Hum");
            audio.Update(0.016f);
            // The bank's own missing clip is logged on any machine. Comparing all warnings with
            // those that name it shows that the lack of a sound card adds none.
            ok = audio.ActiveOutput() == AudioOutput::Null && audio.PlayingCount("Hum") == 1 &&
                 log.Count(LogLevel::Log, {"no sound output"}) == 1 &&
                 log.Count(LogLevel::Warning) == log.Count(LogLevel::Warning, {"missing_clip"});
        }
        // The body runs in a child process, where a failed expectation would not reach the parent,
        // so the checks are folded into the exit code.
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine::test
