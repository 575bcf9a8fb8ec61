/*
 * Simulates one particle effect on the CPU and answers for its particles' colour, size and bounds.
 * Update passes the frame's time to Simulate, which moves and ages the living particles, then
 * emits new ones by rate and burst through Emit and EmitOne. _playing means the effect is still
 * running, _emitting that it still produces particles. Positions are kept in world space or the
 * transform's own space, and WorldPosition hides the difference.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;
}

// A xorshift generator, seeded on first use. 0 marks the unseeded state and would also stay 0 for
// good, hence the fallback to 1. Effects without a randomSeed draw their seeds from a shared
// counter.
float ParticleSystem::Random01() {
    if (_rng == 0) {
        static uint32_t effects = 0;
        _rng = randomSeed ? randomSeed : 0x9e3779b9u * (++effects) + 0x7f4a7c15u;
        if (_rng == 0) _rng = 1;
    }
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return float(_rng >> 8) / float(1u << 24);
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over maxParticles are dropped, not put off.
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    glm::vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    auto randomDirection = [&] {
        // An even z and an even angle spread directions evenly over the sphere.
        const float z = Random01() * 2.0f - 1.0f, a = Random01() * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return glm::vec3(r * std::cos(a), z, r * std::sin(a));
    };
    switch (shape) {
        case ParticleEmitShape::Point:
            dir = randomDirection();
            break;
        case ParticleEmitShape::Sphere:
            dir = randomDirection();
            // The cube root spreads points evenly by volume: 0.125 gives half the radius, which
            // encloses an eighth of the sphere.
            pos = dir * shapeRadius * std::cbrt(Random01());
            break;
        case ParticleEmitShape::Hemisphere:
            dir = randomDirection();
            dir.y = std::abs(dir.y);
            pos = dir * shapeRadius * std::cbrt(Random01());
            break;
        case ParticleEmitShape::Cone: {
            const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
            // Even in the cosine, so directions do not crowd at the cone's axis. The angle is
            // reused for the position, so particles starting off-centre lean outwards.
            const float c = 1.0f - Random01() * (1.0f - cosMax), a = Random01() * glm::two_pi<float>();
            const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
            dir = {s * std::cos(a), c, s * std::sin(a)};
            const float rr = shapeRadius * std::sqrt(Random01());
            pos = {rr * std::cos(a), 0.0f, rr * std::sin(a)};
            break;
        }
        case ParticleEmitShape::Box:
            pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
            dir = {0.0f, 1.0f, 0.0f};
            break;
    }
    Particle p;
    const float speed = Range(startSpeed);
    if (space == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.color = glm::mix(startColor, startColor2, Random01());
    p.size = Range(startSize);
    p.rotation = Range(startRotation);
    p.angularVelocity = Range(angularVelocity);
    // Keeps ColorNow and SizeNow from dividing by zero.
    p.startLifetime = std::max(Range(startLifetime), 1e-3f);
    p.remainingLifetime = p.startLifetime;
    _particles.push_back(p);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    _particles.clear();
    for (const Particle& p : particles) {
        if (int(_particles.size()) >= maxParticles) break;
        if (p.remainingLifetime > 0.0f) _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    // Age and move what is alive first, so particles born this step start at their birth place.
    const glm::vec3 gravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity; the floor of 0 stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - std::clamp(drag, 0.0f, 10.0f) * dt);
    for (Particle& p : _particles) {
        p.remainingLifetime -= dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    // After Stop without clear, the particles left have still been moved and aged above.
    if (!_playing) return;
    const float length = std::max(duration, 1e-3f);
    float remaining = dt;
    while (remaining > 0.0f) {
        // Steps break at the cycle's end: at _time 0.9 of 1, a looping effect splits a dt of 0.3
        // into 0.1 and 0.2, with the burst between.
        const float step = _emitting ? std::min(remaining, length - _time) : remaining;
        if (_emitting) {
            _emitDebt += rateOverTime * step;
            const int n = int(_emitDebt);
            // The fraction is carried over: 1.25 due emits 1 and leaves 0.25, so low rates still
            // emit at high frame rates.
            _emitDebt -= float(n);
            Emit(n);
        }
        _time += step;
        remaining -= step;
        if (_emitting && _time >= length) {
            if (looping) {
                _time = 0.0f;
                Emit(burstCount);
            } else {
                _emitting = false;
                _time = length;
            }
        }
        if (!_emitting) break;
    }
    // A one-shot effect counts as playing until its last particle is gone; unless Stop ends it
    // sooner, Play does nothing before that.
    if (!looping && !_emitting && _particles.empty()) _playing = false;
}

glm::vec4 ParticleSystem::ColorNow(const Particle& p) const {
    const float t = 1.0f - std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    return p.color * glm::mix(colorOverLifeStart, colorOverLifeEnd, t);
}

float ParticleSystem::SizeNow(const Particle& p) const {
    const float t = 1.0f - std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    // Two straight pieces meet at half life: t = 0.75 lies midway between y and z.
    const float m = t < 0.5f ? glm::mix(sizeOverLife.x, sizeOverLife.y, t * 2.0f)
                             : glm::mix(sizeOverLife.y, sizeOverLife.z, t * 2.0f - 1.0f);
    return p.size * m;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return space == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds b;
    float biggest = 0.0f;
    for (const Particle& p : _particles) {
        b.Encapsulate(WorldPosition(p));
        biggest = std::max(biggest, p.size * std::max({sizeOverLife.x, sizeOverLife.y, sizeOverLife.z}));
    }
    if (b.IsEmpty()) return b;
    // The box so far covers only centres, so it is padded by the largest size found, taken at its
    // peak over life.
    return Bounds::FromCenterExtents(b.Center(), b.Extents() + glm::vec3(biggest));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
