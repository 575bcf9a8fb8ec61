#pragma once
// Draws the particles of a ParticleSystem flat in the UI, each one a sprite (a coin, a star) at
// its position, size, colour and turn as the effect has them now.
//
// The effect simulates in its own space (space Local): particle x and y are reference units of
// this object's rectangle, relative to its pivot (y up); z is ignored. Keep the ParticleSystem
// disabled in the template ("enabled": false) so the 3D cameras never draw it: this component
// then advances it every frame (in its own Update, by the frame's game time or real time as the
// effect asks), so Play(), Emit() and isPlaying() work as usual. An enabled effect advances
// itself and is only drawn here. Main thread only.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace game {

class UIParticles : public engine::ui::Graphic {
public:
    UIParticles() { raycastTarget = false; }

    /// The effect; the ParticleSystem on this object when not set.
    engine::Ref<engine::ParticleSystem> particles;
    /// The picture of one particle (a SpriteLibrary name, e.g. "coin", "star", "circle").
    std::string sprite = "circle";
    /// Plays the effect whenever this component is enabled (a shown screen) and clears it when
    /// disabled; a disabled effect's own playOnAwake never runs. With reduced motion
    /// (engine::ui::MotionPreference) it then emits a fifth of its rateOverTime.
    bool playOnEnable = false;

    engine::ParticleSystem* Effect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Populate(engine::ui::UiDrawList& out, const engine::ui::detail::Frame& frame,
                  float groupAlpha) override;

private:
    float _fullRate = -1.0f;  // the template's rateOverTime, kept at the first play
};

}  // namespace game
