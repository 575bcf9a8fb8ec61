/*
 * Checks three small outputs of the game: sound cues, muting and vibration. Sounds run through an
 * audio manager with null output, so playing counts and mute state can be read without a sound
 * device, and pulses go to a recorder in place of the device. The manager has to exist before a
 * cue plays or a Silencer runs, so tests call Audio() first.
 */
#include "engine/audio/AudioManager.h"
#include "engine/core/World.h"
#include "game/GameTestSupport.h"
#include "game/services/SFX.h"
#include "game/services/ServicesFixture.h"
#include "game/services/Silencer.h"
#include "game/services/VibrateController.h"
#include "platform/haptics/Haptics.h"

#include <map>

using namespace game;
using game::NSGameData::GameData;

namespace {

class CuesTest : public game::test::ServicesFixture {
protected:
    engine::AudioManager& Audio() {
        // Created on first use, so a test without sound does not build one; later calls return the
        // same manager.
        if (!audio) {
            engine::AudioConfig config = engine::AudioConfig::Defaults();
            config.output = engine::AudioOutput::Null;
            audio = std::make_unique<engine::AudioManager>(config);
        }
        return *audio;
    }
    std::unique_ptr<engine::AudioManager> audio;
};

TEST_F(CuesTest, SharedCuesPlayTheirOneNameAndEveryNameIsInTheBank) {
    std::map<std::string, std::string> byCue;
    // Several cues may map to one sound, so the map is keyed by cue. A missing cue reads as an
    // empty string below and fails the comparison.
    for (auto& c : SFX::Cues()) byCue[std::string(c.cue)] = std::string(c.sound);
    EXPECT_EQ(byCue["Ball"], "Tire");
    EXPECT_EQ(byCue["Tire"], "Tire");
    EXPECT_EQ(byCue["Flamingo"], "Duck");
    EXPECT_EQ(byCue["Bike"], "Bell");
    EXPECT_EQ(byCue["Shelf_2"], "Shelf_02");
    for (auto& c : SFX::Cues()) {
        EXPECT_TRUE(Audio().HasSound(c.sound)) << c.sound;
        c.play();
        // At least one rather than exactly one: Ball and Tire both play "Tire", so the second may
        // find the first still sounding.
        EXPECT_GE(Audio().PlayingCount(c.sound), 1) << c.cue;
    }
}

TEST_F(CuesTest, SilencerMutesOnItsFirstFrameAndFollowsTheSwitchWithOneListener) {
    Audio();
    GameData::Instance().SetSoundEnabled(false);
    engine::World world;
    // Two instances check that a second Silencer does not disturb the muting.
    world.CreateObject("Sound")->AddComponent<Silencer>();
    world.CreateObject("Sound2")->AddComponent<Silencer>();
    EXPECT_FALSE(Audio().IsMuted());  // not before its first frame
    world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_TRUE(Audio().IsMuted());
    GameData::Instance().SetSoundEnabled(true);
    // The change takes effect inside the setter; no frame runs in between.
    EXPECT_FALSE(Audio().IsMuted());
    GameData::Instance().SetSoundEnabled(false);
    EXPECT_TRUE(Audio().IsMuted());
}

TEST_F(CuesTest, VibrateFiresOnlyWhenTheSwitchIsOnAndLogsThePulse) {
    platform::RecordingHaptics haptics;
    // Held as a plain pointer to a local, so it must be cleared before the test ends.
    platform::Haptics::SetCurrent(&haptics);
    game::test::LogRecorder log;
    GameData::Instance().SetVibroEnabled(false);
    VibrateController::Vibrate(VibrateController::VibratePower::_Heavy);
    EXPECT_TRUE(haptics.fired.empty());
    EXPECT_TRUE(log.Find(engine::LogLevel::Log, {"VibratePower"}).empty());
    GameData::Instance().SetVibroEnabled(true);
    VibrateController::Vibrate(VibrateController::VibratePower::_Heavy);
    // The cast gives a power without a matching pulse; the recorder must still hold just the heavy
    // one.
    VibrateController::Vibrate(static_cast<VibrateController::VibratePower>(9));
    EXPECT_EQ(haptics.fired, (std::vector<platform::HapticPulse>{platform::HapticPulse::HeavyImpact}));
    EXPECT_EQ(log.Find(engine::LogLevel::Log, {"VibratePower._Heavy"}).size(), 1u);
    platform::Haptics::SetCurrent(nullptr);
}

}  // namespace
