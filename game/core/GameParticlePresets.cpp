/*
 * Holds the looks of the game's particle effects as plain functions and registers each under a
 * name. Each function writes its settings straight into the system it is given, and a setting it
 * leaves out keeps the value that system already had. Adding a look takes both a function and a
 * row in the table, since registration walks only the table.
 */
#include "game/core/GameParticlePresets.h"

#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

namespace game {

namespace {

using engine::BlendMode;
using engine::ParticleEmitShape;
using engine::ParticleSprite;
using engine::ParticleSystem;

// Coloured squares thrown up to 8 units per second, which the drag slows while weak gravity, 0.35,
// lets them flutter down.
void Confetti(ParticleSystem& ps) {
    ps.duration = 2.0f;
    ps.startLifetime = {1.6f, 2.6f};
    ps.startSpeed = {4.0f, 8.0f};
    ps.startSize = {0.08f, 0.14f};
    ps.startRotation = {0.0f, 360.0f};
    // The range is symmetric around zero, so pieces spin in both directions.
    ps.angularVelocity = {-540.0f, 540.0f};
    ps.startColor = {1.0f, 0.35f, 0.45f, 1.0f};
    ps.startColor2 = {0.30f, 0.75f, 1.0f, 1.0f};
    ps.gravityModifier = 0.35f;
    ps.drag = 1.2f;
    ps.shape = ParticleEmitShape::Cone;
    ps.coneAngle = 35.0f;
    ps.shapeRadius = 0.2f;
    ps.sizeOverLife = {1.0f, 1.0f, 0.8f};
    ps.colorOverLifeStart = {1, 1, 1, 1};
    // White with alpha going from 1 to 0 fades the pieces out without shifting their tint.
    ps.colorOverLifeEnd = {1, 1, 1, 0};
    ps.sprite = ParticleSprite::Square;
    ps.blend = BlendMode::Transparent;
}

// Weightless stars with low speed and strong drag, so the sparkle stays close to the coin.
void CoinSparkle(ParticleSystem& ps) {
    ps.duration = 0.6f;
    ps.startLifetime = {0.4f, 0.8f};
    ps.startSpeed = {0.5f, 1.8f};
    ps.startSize = {0.10f, 0.22f};
    ps.startRotation = {0.0f, 90.0f};
    ps.startColor = {1.0f, 0.88f, 0.35f, 1.0f};
    ps.startColor2 = {1.0f, 1.0f, 0.80f, 1.0f};
    ps.gravityModifier = 0.0f;
    ps.drag = 2.0f;
    ps.shape = ParticleEmitShape::Sphere;
    ps.shapeRadius = 0.15f;
    // The last value is 0, so the stars shrink away and need no alpha fade.
    ps.sizeOverLife = {0.4f, 1.0f, 0.0f};
    ps.sprite = ParticleSprite::Star;
    ps.blend = BlendMode::Additive;
}

// Droplets under full gravity in a narrow 12-degree cone, so they leave as a jet and then arc. At
// 4 units per second for 0.9 seconds, the fastest travels at most 3.6 units along its launch
// direction before gravity bends it.
void WaterSpray(ParticleSystem& ps) {
    ps.duration = 1.0f;
    ps.startLifetime = {0.5f, 0.9f};
    ps.startSpeed = {2.5f, 4.0f};
    ps.startSize = {0.04f, 0.08f};
    ps.startColor = {0.65f, 0.85f, 1.0f, 0.9f};
    ps.startColor2 = {0.90f, 0.97f, 1.0f, 0.7f};
    ps.gravityModifier = 1.0f;
    ps.shape = ParticleEmitShape::Cone;
    ps.coneAngle = 12.0f;
    ps.shapeRadius = 0.03f;
    ps.sizeOverLife = {1.0f, 1.2f, 1.5f};
    ps.colorOverLifeEnd = {1, 1, 1, 0};
    ps.sprite = ParticleSprite::Disc;
    ps.blend = BlendMode::Transparent;
}

// Slow, half-transparent puffs that grow as they age.
void Smoke(ParticleSystem& ps) {
    ps.duration = 2.0f;
    ps.startLifetime = {1.5f, 2.5f};
    ps.startSpeed = {0.2f, 0.5f};
    ps.startSize = {0.25f, 0.4f};
    ps.startRotation = {0.0f, 360.0f};
    ps.angularVelocity = {-30.0f, 30.0f};
    ps.startColor = {0.75f, 0.75f, 0.78f, 0.5f};
    ps.startColor2 = {0.9f, 0.9f, 0.92f, 0.35f};
    // Negative gravity makes the smoke drift upwards; a positive value would make it sink.
    ps.gravityModifier = -0.03f;
    ps.drag = 0.5f;
    ps.shape = ParticleEmitShape::Hemisphere;
    ps.shapeRadius = 0.15f;
    ps.sizeOverLife = {0.6f, 1.2f, 1.8f};
    ps.sprite = ParticleSprite::SoftCircle;
    ps.blend = BlendMode::Transparent;
}

// Short-lived puffs whose high drag, 3, stops them soon after they leave the ground.
void Dust(ParticleSystem& ps) {
    ps.duration = 0.5f;
    ps.startLifetime = {0.5f, 1.0f};
    ps.startSpeed = {0.6f, 1.4f};
    ps.startSize = {0.10f, 0.20f};
    ps.startColor = {0.80f, 0.74f, 0.66f, 0.6f};
    ps.startColor2 = {0.90f, 0.86f, 0.80f, 0.4f};
    ps.gravityModifier = 0.05f;
    ps.drag = 3.0f;
    ps.shape = ParticleEmitShape::Hemisphere;
    ps.shapeRadius = 0.2f;
    ps.sizeOverLife = {0.5f, 1.0f, 1.4f};
    ps.sprite = ParticleSprite::SoftCircle;
    ps.blend = BlendMode::Transparent;
}

// A landing: a low ring of dust puffs out from under the bottle.
void LandPuff(ParticleSystem& ps) {
    // No duration is set in this look or in the three after it, so the system's own value stands.
    ps.startLifetime = {0.35f, 0.6f};
    ps.startSpeed = {0.8f, 1.6f};
    ps.startSize = {0.10f, 0.18f};
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.75f};
    ps.startColor2 = {0.92f, 0.9f, 0.86f, 0.6f};
    ps.gravityModifier = -0.02f;
    ps.drag = 4.0f;
    ps.shape = ParticleEmitShape::Cone;
    // Compare the 12 degrees of WaterSpray: the wide cone is what spreads the dust sideways
    // instead of up.
    ps.coneAngle = 85.0f;
    ps.shapeRadius = 0.12f;
    ps.sizeOverLife = {0.6f, 1.1f, 1.5f};
    ps.sprite = ParticleSprite::SoftCircle;
    ps.blend = BlendMode::Transparent;
}

// A clean landing (upright at once): gold stars, drawn over the wall (not added to it) so they
// read on pale wallpapers too.
void LandSparkle(ParticleSystem& ps) {
    ps.startLifetime = {0.45f, 0.8f};
    ps.startSpeed = {1.6f, 3.2f};
    ps.startSize = {0.12f, 0.22f};
    ps.startRotation = {0.0f, 90.0f};
    ps.angularVelocity = {-180.0f, 180.0f};
    ps.startColor = {1.0f, 0.72f, 0.1f, 1.0f};
    ps.startColor2 = {1.0f, 0.88f, 0.3f, 1.0f};
    // Light gravity against strong drag lets the stars hang briefly before they fade in size to 0.
    ps.gravityModifier = 0.15f;
    ps.drag = 2.5f;
    ps.shape = ParticleEmitShape::Cone;
    ps.coneAngle = 60.0f;
    ps.shapeRadius = 0.1f;
    ps.sizeOverLife = {0.5f, 1.0f, 0.0f};
    ps.sprite = ParticleSprite::Star;
    ps.blend = BlendMode::Transparent;
}

// The shatter: one short white flash where the bottle broke.
void GlassFlash(ParticleSystem& ps) {
    ps.startLifetime = {0.16f, 0.2f};
    // Zero speed from a point keeps the flash exactly where it was emitted.
    ps.startSpeed = {0.0f, 0.0f};
    ps.startSize = {1.6f, 1.8f};
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    ps.startColor2 = {0.85f, 0.95f, 1.0f, 0.95f};
    ps.shape = ParticleEmitShape::Point;
    ps.sizeOverLife = {0.5f, 1.0f, 1.3f};
    ps.sprite = ParticleSprite::SoftCircle;
    // Additive blending brightens what lies behind, which makes this read as light and not as a
    // white disc.
    ps.blend = BlendMode::Additive;
}

// The shatter: bright splinters of glass thrown out with the pieces.
void GlassGlint(ParticleSystem& ps) {
    ps.startLifetime = {0.4f, 0.9f};
    ps.startSpeed = {3.0f, 6.5f};
    ps.startSize = {0.06f, 0.14f};
    ps.startRotation = {0.0f, 180.0f};
    ps.angularVelocity = {-720.0f, 720.0f};
    ps.startColor = {0.8f, 0.95f, 1.0f, 1.0f};
    ps.startColor2 = {1.0f, 1.0f, 1.0f, 1.0f};
    // Near-full gravity makes the splinters fall much like the solid pieces, unlike the floating
    // sparkles.
    ps.gravityModifier = 0.9f;
    ps.drag = 1.0f;
    ps.shape = ParticleEmitShape::Sphere;
    ps.shapeRadius = 0.2f;
    ps.sizeOverLife = {1.0f, 0.9f, 0.2f};
    ps.sprite = ParticleSprite::Spark;
    ps.blend = BlendMode::Additive;
}

// Pairs a lookup name with a plain function pointer, so a look cannot carry state of its own.
struct Preset {
    const char* name;
    void (*apply)(ParticleSystem&);
};

// The names are the lookup keys, so renaming one also means changing whatever asks for it.
const Preset PRESETS[] = {
    {"Confetti", Confetti},
    {"CoinSparkle", CoinSparkle},
    {"WaterSpray", WaterSpray},
    {"Smoke", Smoke},
    {"Dust", Dust},
    {"LandPuff", LandPuff},
    {"LandSparkle", LandSparkle},
    {"GlassFlash", GlassFlash},
    {"GlassGlint", GlassGlint},
};

}  // namespace

void RegisterGameParticlePresets() {
    for (const Preset& preset : PRESETS) engine::ParticlePresets::Register(preset.name, preset.apply);
}

}  // namespace game
