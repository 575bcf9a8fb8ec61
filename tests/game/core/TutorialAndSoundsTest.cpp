// The tutorial hint that stops time until the next tap, and the loudspeaker and duck sounds'
// silence while a loudspeaker clip plays.

#include "game/levels/LevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/levels/TutorialTrigger.h"
#include "game/ui/UITutorial.h"

using game::UITutorial;

namespace {

class TutorialTest : public game::test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Build(R"(,{"name":"Tutorial","components":[{"type":"UITutorial","tint":"Tutorial/Tint"}],
                   "children":[{"name":"Tint"}]},
                 {"name":"Trigger","components":[{"type":"TutorialTrigger"}]})");
        Frames(1);
        // The flag is static and outlives a test, so it is cleared here and again in TearDown.
        UITutorial::pause = false;
    }
    void TearDown() override {
        UITutorial::pause = false;
        LevelFixture::TearDown();
    }
};

TEST_F(TutorialTest, TheHintStopsTimeUntilTheNextTapDuringPlay) {
    EXPECT_FALSE(UITutorial::Active()) << "hidden when created";
    auto* trigger = world->FindObjectOfType<game::TutorialTrigger>();
    engine::GameObject* prop = world->CreateObject("Prop");
    // The handler is called directly with a collider that is not the bottle's, so no physics step
    // is involved.
    trigger->OnTriggerEnter(*prop->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(UITutorial::Active()) << "only the bottle shows the hint";

    game::StateGameManager::Instance()->PlayStart();
    // A count other than zero, so that the reset by the hint can be seen.
    bottle->jumps = 2;
    auto* bottleCollider = bottle->gameObject().GetComponent<engine::BoxCollider>();
    trigger->OnTriggerEnter(*bottleCollider);
    EXPECT_TRUE(UITutorial::Active());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(bottle->jumps, 0) << "the bottle may kick again";

    // One tap does both jobs: it hides the hint and restarts time, then counts as a kick, which
    // takes jumps from 0 to 1.
    game::GameController::Instance()->Backdrop_PointerDown();
    EXPECT_FALSE(UITutorial::Active());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(bottle->jumps, 1) << "the same tap kicks";

    // A paused hint comes back while the bottle stays inside, once.
    UITutorial::Pause();
    trigger->OnTriggerStay(*prop->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(UITutorial::Active());
    trigger->OnTriggerStay(*bottleCollider);
    EXPECT_TRUE(UITutorial::Active());
    // Showing the hint uses up the flag, so staying inside does not bring it back a second time.
    EXPECT_FALSE(UITutorial::pause);
}

TEST_F(TutorialTest, ALoudspeakerClipSilencesLoudspeakersForItsLengthInGameTime) {
    auto* session = game::StateGameManager::Instance();
    session->loudspeakerSounds = {"Loudspeaker"};
    // Half a second is 30 frames at 60 a second. 20 frames are too few; the 30 with time stopped
    // would be enough if real time counted; 12 more make 32 frames of game time, about 0.53 s.
    session->loudspeakerLengths = {0.5f};
    session->PlaySounder();
    EXPECT_FALSE(session->loudspeakersEnabled);
    Frames(20);  // 0.33 s of game time
    EXPECT_FALSE(session->loudspeakersEnabled);
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FALSE(session->loudspeakersEnabled) << "the wait is in game time";
    engine::Time::SetTimeScale(1.0f);
    Frames(12);
    EXPECT_TRUE(session->loudspeakersEnabled);
}

}  // namespace
