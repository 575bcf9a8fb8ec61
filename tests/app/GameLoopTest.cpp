// The real game scene through the headless host: a tap on the play area starts the level and
// kicks the bottle, and a level played with the same taps and seed ends the same way.

#include "app/GameHost.h"
#include "engine/core/World.h"
#include "engine/window/Input.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Seen {
    game::StateGameManager::State state = game::StateGameManager::State::MainMenu;
    bool kicked = false;
};

app::RunResult PlayWithTapAt(int64_t tapFrame, Seen& seen, const std::string& dataDir) {
    std::filesystem::remove_all(dataDir);
    app::LaunchOptions o;
    o.headless = true;
    o.frames = 90;
    o.seed = 5;
    o.quiet = true;
    o.scene = "MainScene";
    o.dataDir = dataDir;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World&, int64_t frame) {
        if (frame == tapFrame) engine::Input::InjectTap(game::AutoPlayer::PlayAreaPoint());
        if (auto* s = game::StateGameManager::Instance()) seen.state = s->CurrentState();
        if (auto* b = game::PlayerBottleManager::Instance()) seen.kicked = seen.kicked || b->StillPlaying();
    };
    return app::RunGame(o, hooks);
}

TEST(GameLoopTest, ATapOnThePlayAreaStartsTheLevelWithAKick) {
    const support::ScratchDir dir("hf-game-loop");
    Seen seen;
    app::RunResult r = PlayWithTapAt(30, seen, dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(seen.state, game::StateGameManager::State::GamePlay);
    EXPECT_TRUE(seen.kicked);

    Seen again;
    app::RunResult r2 = PlayWithTapAt(30, again, dir.Path());
    EXPECT_EQ(r.stateHash, r2.stateHash);  // the same taps and seed give the same level
}

}  // namespace
