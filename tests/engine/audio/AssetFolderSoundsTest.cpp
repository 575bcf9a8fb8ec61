// An asset folder given with --assets brings its own sound bank and clips; what it lacks comes
// from the built-in sounds.

#include "engine/audio/AudioConfig.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/drivers/ClipFile.h"
#include "engine/core/Paths.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class AssetFolderSoundsTest : public ::testing::Test {
protected:
    void TearDown() override { Paths::SetAssetsOverride(""); }

    void WriteBank(const std::string& text) {
        fs::create_directories(fs::path(dir.Path()) / "sounds");
        std::ofstream(dir / "sounds/bank.json") << text;
    }
    void WriteClip(const std::string& name, float seconds) {
        const int rate = 22050;
        std::vector<float> samples(size_t(seconds * rate));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.4f * std::sin(0.05f * float(i));
        std::string error;
        ASSERT_TRUE(WriteWavFile(dir / ("sounds/" + name + ".wav"), samples, 1, rate, error)) << error;
    }

    support::ScratchDir dir{"hf-assets-sounds"};
};

TEST_F(AssetFolderSoundsTest, TheFoldersBankIsReadAndItsClipsComeBeforeTheBuiltInOnes) {
    // The built-in bank names the Jump clips; the copy names a clip of its own for Jump and
    // borrows one of the built-in clips for a sound the built-in bank does not have.
    const AudioConfig builtIn = AudioConfig::Defaults();
    AudioConfig plain = builtIn;
    plain.output = AudioOutput::Null;
    const AudioManager shipped(plain);
    ASSERT_NE(shipped.FindSound("Jump"), nullptr);
    const std::string borrowed = shipped.FindSound("Jump")->clips.front();

    WriteBank(R"({"sounds": {"Jump": {"clips": ["own_hop"]}, "Echo": {"clips": [")" + borrowed + R"("]}}})");
    WriteClip("own_hop", 0.3f);
    Paths::SetAssetsOverride(dir.Path());

    AudioConfig config = AudioConfig::Defaults();
    EXPECT_EQ(config.bankPath, dir / "sounds/bank.json");
    EXPECT_EQ(config.ClipPath("own_hop"), dir / "sounds/own_hop.wav");
    EXPECT_EQ(config.ClipPath(borrowed), builtIn.ClipPath(borrowed));

    config.output = AudioOutput::Null;
    const AudioManager manager(config);
    ASSERT_NE(manager.FindSound("Jump"), nullptr);
    EXPECT_EQ(manager.FindSound("Jump")->clips, std::vector<std::string>{"own_hop"});
    EXPECT_NEAR(manager.ClipLength("own_hop"), 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(manager.ClipLength(borrowed), shipped.ClipLength(borrowed));
    EXPECT_TRUE(manager.HasSound("Echo"));
    EXPECT_FALSE(manager.HasSound("LevelDone")) << "the folder's bank replaces the built-in one whole";
}

TEST_F(AssetFolderSoundsTest, AFolderWithoutABankKeepsTheBuiltInSounds) {
    const AudioConfig builtIn = AudioConfig::Defaults();
    Paths::SetAssetsOverride(dir.Path());
    const AudioConfig config = AudioConfig::Defaults();
    EXPECT_EQ(config.bankPath, builtIn.bankPath);
    EXPECT_EQ(config.ClipPath("jump_1"), builtIn.ClipPath("jump_1"));
}

}  // namespace
}  // namespace engine::test
