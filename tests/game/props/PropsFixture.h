#pragma once
// The small game scene of the level tests (a bottle, the session, rooms) with the real physics,
// tweens and an audio manager on the Null output, for props that act on the bottle or sound.

#include "engine/audio/AudioManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/LevelFixture.h"
#include "game/props/PropsComponents.h"

#include <memory>
#include <string>

namespace game::test {

class PropsFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RegisterPropsComponents();
        engine::AudioConfig config = engine::AudioConfig::Defaults();
        config.output = engine::AudioOutput::Null;
        audio = std::make_unique<engine::AudioManager>(config);
    }
    void TearDown() override {
        PlayerBottleManager::jumped = false;
        LevelFixture::TearDown();
        audio.reset();
    }

    /// The scene through its first frame: the level is built and the bottle placed.
    void BuildScene(const std::string& extraScene = "") {
        Build(extraScene);
        Frames(1);
    }

    /// A contact as the receiver sees it, from that object.
    static engine::Collision From(engine::GameObject* other) {
        engine::Collision c;
        c.gameObject = other;
        c.collider = other ? other->GetComponent<engine::Collider>() : nullptr;
        c.rigidbody = other ? other->GetComponent<engine::Rigidbody>() : nullptr;
        return c;
    }
    engine::Collision FromBottle() const { return From(&bottle->gameObject()); }
    engine::Collider& BottleCollider() const {
        return *bottle->gameObject().GetComponent<engine::BoxCollider>();
    }

    /// One physics step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02);
    }

    /// Sounds of that name started since the last Quiet() (the Null output never ends them).
    int Played(const std::string& name) const { return audio->PlayingCount(name); }
    void Quiet() { audio->StopAll(); }

    std::unique_ptr<engine::AudioManager> audio;
};

}  // namespace game::test
