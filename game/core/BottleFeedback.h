#pragma once
// What a landing and a shatter look and sound like, on top of the bottle's own cues: a puff of
// dust under the bottle at every landing, gold stars and a bright clink for a clean one (upright
// within `cleanTiltDegrees` as it touches down), and a flash with splinters of glass when it
// breaks. Only looks and sounds: nothing here touches the physics or the rules, and the
// effects draw from their own random numbers, so runs stay the same run.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/PlayerBottleManager.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class ParticleSystem;
}

namespace game {

class BottleFeedback : public engine::Component {
public:
    /// The bottle watched (found on the same object when not set).
    engine::Ref<PlayerBottleManager> bottle;
    /// Largest tilt from upright, degrees, that still counts as a clean landing.
    float cleanTiltDegrees = 6.0f;
    /// Distance from the bottle's centre down to its base, along its axis.
    float baseOffset = 0.5f;
    std::string landSound = "SoftThump";
    float landVolume = 0.45f;
    std::string cleanSound = "GlassClink";
    float cleanVolume = 0.8f;

    enum class Landing { None, Plain, Clean };
    /// The kind of the last landing seen (for tests and the debug panel).
    Landing LastLanding() const { return _lastLanding; }
    int CleanLandings() const { return _cleanLandings; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::ParticleSystem* MakeEffect(const char* name, const char* preset);
    static void EmitAt(const engine::Ref<engine::ParticleSystem>& effect, const glm::vec3& at, int count);
    void Landed();
    void Broke();
    glm::vec3 BasePosition() const;

    engine::Ref<engine::ParticleSystem> _puff, _sparkle, _flash, _glint;
    bool _wasInFlight = false;
    bool _wasDead = false;
    Landing _lastLanding = Landing::None;
    int _cleanLandings = 0;
};

}  // namespace game
