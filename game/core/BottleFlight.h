#pragma once
// The flight rules every hopping bottle shares: the flip angle, the planned turn, the flip's
// angle at a moment of its timer, and which contacts count as a landing.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::BottleFlight {

/// Degrees in [0, 360): 0 upright, positive with the top turning towards +x (about world z).
float FlipAngle(const glm::quat& rotation);
/// Degrees still to turn from the flip angle so the bottle ends upright: 360 - angle, plus 360
/// when that is under 90 or the bottle is already in flight (one more full turn).
float PlanTurn(float flipAngle, bool inFlight);
/// The flip's angle after `timer` of `halfTime` seconds, eased by `speedKoeff` (>= 1); a flip
/// of no length goes straight to its end.
float AngleAt(float startAngle, float turn, float timer, float halfTime, float speedKoeff);
/// The rotation that puts the bottle at a flip angle.
glm::quat RotationFor(float flipAngle);
/// A contact normal (from the surface towards the bottle) that a bottle may land on: within 75
/// degrees of straight up, strictly between 15 and 165 degrees from +x.
bool IsLandingNormal(const glm::vec3& normal);
/// No contact in the frame of a kick or the two after it is a landing.
constexpr int LANDING_FRAMES_AFTER_KICK = 3;

}  // namespace game::BottleFlight
