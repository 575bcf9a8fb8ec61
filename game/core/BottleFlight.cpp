#include "game/core/BottleFlight.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game::BottleFlight {

float FlipAngle(const glm::quat& rotation) {
    const float z = engine::Transform::QuatToEuler(rotation).z;  // in [0, 360)
    float a = std::fmod(-z, 360.0f);
    while (a < 0.0f) a += 360.0f;
    return a;
}

float PlanTurn(float flipAngle, bool inFlight) {
    float turn = 360.0f - flipAngle;
    if (turn < 90.0f || inFlight) turn += 360.0f;
    return turn;
}

float AngleAt(float startAngle, float turn, float timer, float halfTime, float speedKoeff) {
    float t = halfTime > 0.0f ? std::pow(timer / halfTime, 1.0f / std::max(speedKoeff, 1.0f)) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return startAngle + turn * t;
}

glm::quat RotationFor(float flipAngle) { return glm::angleAxis(glm::radians(-flipAngle), glm::vec3(0, 0, 1)); }

bool IsLandingNormal(const glm::vec3& n) {
    const float a = std::atan2(n.y, n.x) * 57.29578f;
    return a > 15.0f && a < 165.0f;
}

}  // namespace game::BottleFlight
