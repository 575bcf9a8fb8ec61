#pragma once
// The flight rules every hopping bottle shares, in one place: the kick, the flight gravity and its
// cap on the rise, the flip (the overshoot and the step that turns the body), and which contacts
// count as a landing and what a landing does to the body. The player's bottle, the idle bottles
// and the room generator all fly with these rules; the numbers come from the bottle's template
// (assets/bottles/PlayerBottle.json), with the defaults below where a template gives none.
//
// Units: world units, seconds, degrees for flip angles. The flip angle is 0 upright, positive with
// the top turning towards +x (about world z).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game::BottleFlight {

// ---- The numbers of a flight ----

/// Velocity of a kick, units/s (the first kick of a flight and every further one).
inline constexpr glm::vec3 DEFAULT_KICK{2.615f, 11.138f, 0.0f};
/// Velocity of a hop in place, units/s.
inline constexpr glm::vec3 DEFAULT_HOP{0.0f, 11.138f, 0.0f};
/// Downward acceleration in flight, units/s^2.
inline constexpr float DEFAULT_GRAVITY = 25.082f;
/// Downward acceleration while resting, units/s^2.
inline constexpr float REST_GRAVITY = 9.8f;
/// Flip duration as a multiple of the time to the top of the jump.
inline constexpr float DEFAULT_OVERSHOOT = 1.6f;
/// The flip's angular-speed limit, degrees per second.
inline constexpr float DEFAULT_TORQ_POWER = -720.0f;
/// Kicks allowed per flight.
inline constexpr int DEFAULT_FLIPS = 2;

/// A bottle's flight numbers, as its template sets them.
struct Params {
    glm::vec3 firstKick = DEFAULT_KICK;   // velocity of a flight's first kick
    glm::vec3 secondKick = DEFAULT_KICK;  // velocity of every further kick
    float gravity = DEFAULT_GRAVITY;
    float overshootTimeKoeff = DEFAULT_OVERSHOOT;
    int flips = DEFAULT_FLIPS;
    /// The collision box of the bottle (full size; its base is at y - size.y / 2).
    glm::vec3 box{0.35f, 1.0f, 0.35f};

    /// The velocity of kick number n (from 1) of a flight.
    glm::vec3 KickVelocity(int n) const { return n <= 1 ? firstKick : secondKick; }
};

// ---- The flip ----

/// Degrees in [0, 360) of a rotation.
float FlipAngle(const glm::quat& rotation);
/// Degrees still to turn from the flip angle so the bottle ends upright: 360 - angle, plus 360
/// when that is under 90 or the bottle is already in flight (one more full turn).
float PlanTurn(float flipAngle, bool inFlight);
/// The flip's angle after `timer` of `halfTime` seconds, eased by `speedKoeff` (>= 1); a flip
/// of no length goes straight to its end.
float AngleAt(float startAngle, float turn, float timer, float halfTime, float speedKoeff);
/// The rotation that puts the bottle at a flip angle.
glm::quat RotationFor(float flipAngle);
/// Seconds the flip of a kick with upward speed `riseSpeed` lasts: the overshoot times the time
/// to the top of the jump (0 for a kick without upward speed).
float FlipTime(float riseSpeed, float gravity, float overshootTimeKoeff);

// ---- Landings ----

/// A contact normal (from the surface towards the bottle) that a bottle may land on: within 75
/// degrees of straight up, strictly between 15 and 165 degrees from +x.
bool IsLandingNormal(const glm::vec3& normal);
/// No contact in the frame of a kick or the two after it is a landing.
constexpr int LANDING_FRAMES_AFTER_KICK = 3;
/// The game's bottle comes down this much short (world units along x) of where the free flight
/// meets a top's height: the fixed physics step and the turning box touch down a little early
/// (measured over many kicks).
constexpr float LANDING_SHORTFALL = 0.065f;

// ---- A flying body ----

/// What a bottle keeps between physics steps while it flies.
struct Flight {
    bool inFlight = false;
    float jumpTimer = 0.0f;     // seconds into the flip
    float jumpHalfTime = 0.0f;  // the flip's length, seconds
    float startAngle = 0.0f;    // the flip angle at the kick
    float finishAngle = 0.0f;   // degrees to turn from startAngle
    int64_t lastKickFrame = 0;
    int64_t lastCollideFrame = 0;
};

/// The turning numbers a body flies with (the component's tuning).
struct Tuning {
    float gravity = DEFAULT_GRAVITY;
    float overshootTimeKoeff = DEFAULT_OVERSHOOT;
    float speedKoeff = 1.0f;  // read as 1 when below
    float torqPower = DEFAULT_TORQ_POWER;
};

/// Kicks the body (fixed step or frame): its velocity becomes `velocity`, its inertia is reset,
/// and a flip is planned that ends upright (one more full turn when already flying).
void Kick(engine::Rigidbody& body, Flight& flight, const glm::vec3& velocity, const Tuning& tuning,
          int64_t frame);
/// One fixed step of the body: in flight the flight gravity, the rise capped at `riseCap` (the
/// upward speed of the flight's last kick) and the flip turned one step of `dt` seconds; at rest
/// the resting gravity.
void FixedStep(engine::Rigidbody& body, Flight& flight, const Tuning& tuning, float riseCap, float dt);
/// The landing rule, for a contact callback: a contact from below that is not right after a
/// kick (nor a second one in the same frame) is a landing. Then the body stops moving forward
/// and turning, its inertia tensor and the tensor's rotation are reset, the flight ends and
/// true is returned. `body` may be null (the rule still applies to the flight).
bool Land(engine::Rigidbody* body, Flight& flight, const engine::Collision& contact, int64_t frame);

// ---- The free flight (planning rooms) ----

/// A kicked bottle's centre in the plane of flight, with no obstacles, stepped as the physics
/// steps a body (velocity first, then position). The room generator follows it at small steps.
class FreeFlight {
public:
    FreeFlight(const Params& params, glm::vec2 start) : position(start), _params(params) {}

    /// The next kick of this flight (the first, then the second, ...): its velocity replaces the
    /// current one.
    void Kick();
    /// Advances by dt seconds: the flight gravity (the rise capped at the last kick's), then the move.
    void Step(float dt);

    glm::vec2 position;
    glm::vec2 velocity{0.0f};
    int kicks = 0;

private:
    Params _params;
};

}  // namespace game::BottleFlight
