#pragma once
// Particles: short-lived camera-facing sprites for confetti, coin sparkle, water spray, smoke and
// dust. They simulate in the component's Update (with or without a window), so headless runs
// and tests see the same particles a player would.
//
// Life of an effect: Play() starts the clock of `duration` seconds, emits `burstCount` at once
// and `rateOverTime` per second while it runs; a looping effect starts over, a one-shot effect
// stops emitting. isPlaying() is true from Play() until Stop(), or for a one-shot effect until
// its duration has passed and its last particle has died. Emit(n) adds n particles at once,
// whether or not the effect plays. Units: world units, seconds, degrees.

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class ParticleSprite { SoftCircle, Disc, Square, Star, Spark, Ring };
enum class ParticleEmitShape { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSpace { World, Local };

/// One live particle. Position and velocity are in world space, or in the object's space for
/// ParticleSpace::Local. color and size are the values at birth; the over-life settings
/// multiply them when drawn.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    float remainingLifetime = 1.0f;
    float startLifetime = 1.0f;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() : Renderer(RendererKind::Particles) {}

    // ---- Main ----
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    /// Random ranges (x = least, y = most) drawn for each new particle.
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 2.0f};
    glm::vec2 startSize{0.1f, 0.1f};
    glm::vec2 startRotation{0.0f, 0.0f};
    glm::vec2 angularVelocity{0.0f, 0.0f};
    /// A new particle's colour is a random mix of these two.
    glm::vec4 startColor{1.0f};
    glm::vec4 startColor2{1.0f};
    /// Multiples of 9.81 units/s^2 pulling along -y (negative values lift: smoke).
    float gravityModifier = 0.0f;
    /// Fraction of speed lost per second, 0..10.
    float drag = 0.0f;
    int maxParticles = 1000;
    ParticleSpace space = ParticleSpace::World;
    bool useUnscaledTime = false;
    /// 0: a different sequence for every effect; otherwise a fixed one.
    uint32_t randomSeed = 0;

    // ---- Emission ----
    float rateOverTime = 0.0f;
    int burstCount = 0;

    // ---- Shape ----
    ParticleEmitShape shape = ParticleEmitShape::Sphere;
    float shapeRadius = 0.1f;
    /// Cone: half-angle around the object's up (+y), degrees.
    float coneAngle = 25.0f;
    glm::vec3 boxSize{1.0f};

    // ---- Over life (from birth to death) ----
    /// Size multipliers at birth, half-life and death.
    glm::vec3 sizeOverLife{1.0f, 1.0f, 1.0f};
    /// Colour multipliers at birth and at death.
    glm::vec4 colorOverLifeStart{1.0f};
    glm::vec4 colorOverLifeEnd{1.0f, 1.0f, 1.0f, 0.0f};

    // ---- Look ----
    ParticleSprite sprite = ParticleSprite::SoftCircle;
    BlendMode blend = BlendMode::Transparent;

    void Play();
    /// Stops emitting; with clear, the live particles go too.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    /// Seconds since Play() (within the current loop).
    float time() const { return _time; }

    int particleCount() const { return int(_particles.size()); }
    /// Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles with these (at most maxParticles); ones whose remaining
    /// lifetime is 0 or less die now.
    void SetParticles(std::span<const Particle> particles);
    std::span<const Particle> Particles() const { return _particles; }

    /// Advances the effect by dt seconds (>= 0). Update calls this with the frame's time.
    void Simulate(float dt);

    /// Colour and size of a particle as drawn now.
    glm::vec4 ColorNow(const Particle& p) const;
    float SizeNow(const Particle& p) const;
    /// A particle's position in world space.
    glm::vec3 WorldPosition(const Particle& p) const;

    Bounds WorldBounds() const override;
    void OnEnable() override;
    void Update() override;

private:
    float Random01();
    float Range(const glm::vec2& r) { return r.x + (r.y - r.x) * Random01(); }
    void EmitOne();

    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    uint32_t _rng = 0;
};

}  // namespace engine
