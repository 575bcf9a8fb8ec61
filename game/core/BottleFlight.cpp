/*
 * Moves the bottle by the physics body but turns it by a planned angle. Kick sets the velocity and
 * plans the flip, FixedStep applies gravity and the planned rotation, and Land ends the flight;
 * all three share the caller's Flight. FreeFlight steps a bare point under the same kind of
 * gravity, without a body.
 */
#include "game/core/BottleFlight.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game::BottleFlight {

namespace {
constexpr float PI = 3.14159265358979f;
}  // namespace

// Counts against the z angle, so an Euler z of 350 gives 10.
float FlipAngle(const glm::quat& rotation) {
    const float z = engine::Transform::QuatToEuler(rotation).z;  // in [0, 360)
    float a = std::fmod(-z, 360.0f);
    while (a < 0.0f) a += 360.0f;
    return a;
}

float PlanTurn(float flipAngle, bool inFlight) {
    float turn = 360.0f - flipAngle;
    // Each plan ends upright. From 300 the remaining 60 is too short and becomes 420; from 200 in
    // the air 160 becomes 520.
    if (turn < 90.0f || inFlight) turn += 360.0f;
    return turn;
}

float AngleAt(float startAngle, float turn, float timer, float halfTime, float speedKoeff) {
    // A coefficient above 1 turns fast first: with 2, a quarter of the time gives half the turn.
    float t = halfTime > 0.0f ? std::pow(timer / halfTime, 1.0f / std::max(speedKoeff, 1.0f)) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return startAngle + turn * t;
}

glm::quat RotationFor(float flipAngle) {
    return glm::angleAxis(glm::radians(-flipAngle), glm::vec3(0, 0, 1));
}

float FlipTime(float riseSpeed, float gravity, float overshootTimeKoeff) {
    // Speed over gravity is the time to the top: 10 / 20 * 1.5 gives 0.75 s. Gravity must not be
    // zero.
    return overshootTimeKoeff * std::abs(riseSpeed / gravity);
}

bool IsLandingNormal(const glm::vec3& n) {
    const float a = std::atan2(n.y, n.x) * 57.29578f;
    // Accepts surfaces up to 75 degrees from level; walls (0) and ceilings (-90) fail.
    return a > 15.0f && a < 165.0f;
}

void Kick(engine::Rigidbody& body, Flight& flight, const glm::vec3& velocity, const Tuning& tuning,
          int64_t frame) {
    body.ResetInertiaTensor();
    body.SetVelocity(velocity);
    body.SetMaxAngularVelocity(tuning.torqPower * PI / 180.0f);
    flight.jumpTimer = 0.0f;
    flight.jumpHalfTime = FlipTime(velocity.y, tuning.gravity, tuning.overshootTimeKoeff);
    flight.startAngle = FlipAngle(body.rotation());
    // Despite its name this holds the amount to turn, not an end angle. It needs the old inFlight,
    // so the flag is set afterwards.
    flight.finishAngle = PlanTurn(flight.startAngle, flight.inFlight);
    flight.inFlight = true;
    flight.lastKickFrame = frame;
}

void FixedStep(engine::Rigidbody& body, Flight& flight, const Tuning& tuning, float riseCap, float dt) {
    if (!flight.inFlight) {
        body.AddForce({0.0f, -REST_GRAVITY, 0.0f}, engine::ForceMode::Acceleration);
        return;
    }
    body.AddForce({0.0f, -tuning.gravity, 0.0f}, engine::ForceMode::Acceleration);
    glm::vec3 v = body.velocity();
    if (v.y > riseCap) {
        engine::Log::Warning("Catched vy as {}", v.y);
        v.y = riseCap;
    }
    body.SetVelocity(v);
    // A kick without upward speed has a flip of no length: it turns straight to its end.
    const float angle = AngleAt(flight.startAngle, flight.finishAngle, flight.jumpTimer, flight.jumpHalfTime,
                                std::max(tuning.speedKoeff, 1.0f));
    // Advanced after the angle is taken, so the first step keeps the start angle; the cap then
    // holds the finished turn.
    flight.jumpTimer = std::min(flight.jumpTimer + dt, flight.jumpHalfTime);
    body.MoveRotation(RotationFor(angle));
}

bool Land(engine::Rigidbody* body, Flight& flight, const engine::Collision& c, int64_t frame) {
    // Contact with the surface just left must not end the new flight.
    if (std::llabs(flight.lastKickFrame - frame) < LANDING_FRAMES_AFTER_KICK) return false;
    if (c.contacts.empty() || !IsLandingNormal(c.contacts.front().normal)) return false;
    if (flight.lastCollideFrame == frame) return false;
    if (body) {
        glm::vec3 v = body->velocity();
        // Stops sideways sliding but keeps the vertical speed.
        v.x = 0.0f;
        body->SetVelocity(v);
        body->ResetInertiaTensor();
        body->SetInertiaTensorRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    flight.inFlight = false;
    flight.lastCollideFrame = frame;
    return true;
}

void FreeFlight::Kick() {
    // Raised first, so the first kick asks for KickVelocity(1).
    kicks += 1;
    velocity = glm::vec2(_params.KickVelocity(kicks));
}

void FreeFlight::Step(float dt) {
    velocity.y = std::min(velocity.y, _params.KickVelocity(kicks).y);
    // Speed changes before position: from 5 with gravity 10 and dt 0.1 the point rises 0.4, not
    // 0.5. Swapping them alters the path.
    velocity.y -= _params.gravity * dt;
    position += velocity * dt;
}

}  // namespace game::BottleFlight
