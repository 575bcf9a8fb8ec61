/*
 * Plays a generated scene of two randomly moving objects through the headless host three times,
 * and compares the end-state hashes to show that the seed decides the run.
 */
#include "app/GameHost.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Wanders by random steps each frame, so the end state depends on every draw of the seed.
class Wanderer : public engine::Component {
public:
    void Update() override {
        // Braces evaluate their items left to right, so the x draw comes before the z draw on
        // every compiler.
        transform().Translate({engine::Random::Range(-1.0f, 1.0f), 0, float(engine::Random::Range(0, 3))});
    }
};

std::string MakeAssets(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(folder) / "assets";
    fs::create_directories(dir / "scenes");
    // The temporary stream closes at the end of this statement, so the scene is on disk before the
    // path is returned.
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
    const support::ScratchDir scratch("hf-headless");
    o.assetsDir = MakeAssets(scratch.Path());
    o.dataDir = scratch / "data";
    return app::RunGame(o);
}

TEST(HeadlessRunTest, SameSeedGivesTheSameRunAndAnotherSeedAnotherOne) {
    // The scene file names the component by this string, so registration comes before the first
    // run.
    engine::ComponentRegistry::Get().Register<Wanderer>("Wanderer");
    app::RunResult a = RunWithSeed(11);
    app::RunResult b = RunWithSeed(11);
    app::RunResult c = RunWithSeed(12);
    ASSERT_EQ(a.exitCode, 0) << a.message;
    EXPECT_EQ(a.framesRun, 120);
    EXPECT_EQ(a.stateHash, b.stateHash);
    // Without this, a hash that ignored the movement would still pass the equality above.
    EXPECT_NE(a.stateHash, c.stateHash);
}

}  // namespace
