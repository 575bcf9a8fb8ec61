#include "app/GameHost.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Wanders by random steps each frame, so the end state depends on every draw of the seed.
class Wanderer : public engine::Component {
public:
    void Update() override {
        transform().Translate({engine::Random::Range(-1.0f, 1.0f), 0, float(engine::Random::Range(0, 3))});
    }
};

std::string MakeAssets() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "hf-headless-assets";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Walk.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "Wanderer"}]}, {"name": "B", "components": [{"type": "Wanderer"}]}]})";
    return dir.string();
}

app::RunResult RunWithSeed(uint64_t seed) {
    app::LaunchOptions o;
    o.headless = true;
    o.frames = 120;
    o.seed = seed;
    o.quiet = true;
    o.scene = "Walk";
    o.assetsDir = MakeAssets();
    o.dataDir = (std::filesystem::temp_directory_path() / "hf-headless-data").string();
    return app::RunGame(o);
}

TEST(HeadlessRunTest, SameSeedGivesTheSameRunAndAnotherSeedAnotherOne) {
    engine::ComponentRegistry::Get().Register<Wanderer>("Wanderer");
    app::RunResult a = RunWithSeed(11);
    app::RunResult b = RunWithSeed(11);
    app::RunResult c = RunWithSeed(12);
    ASSERT_EQ(a.exitCode, 0) << a.message;
    EXPECT_EQ(a.framesRun, 120);
    EXPECT_EQ(a.stateHash, b.stateHash);
    EXPECT_NE(a.stateHash, c.stateHash);
}

}  // namespace
