#include "engine/tween/detail/ValueDrivers.h"

#include <glm/geometric.hpp>

namespace engine::detail {

glm::quat SlerpShortest(const glm::quat& from, const glm::quat& to, float t) {
    float cosine = glm::dot(from, to);
    glm::quat end = to;
    if (cosine < 0.0f) {  // q and -q are one rotation; take the one on the near side
        end = -to;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) return glm::normalize(from + (end - from) * t);
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    return glm::normalize(from * (std::sin((1.0f - t) * angle) / sine) + end * (std::sin(t * angle) / sine));
}

float PunchOffset(float t, int swings, float elasticity) {
    constexpr float PI = 3.14159265358979323846f;
    t = std::clamp(t, 0.0f, 1.0f);
    swings = std::max(2, swings);
    if (t >= 1.0f) return 0.0f;
    auto reach = [&](int part) {
        if (part < 0 || part >= swings - 1) return 0.0f;
        const float r = 1.0f - static_cast<float>(part) / static_cast<float>(swings - 1);
        return part % 2 == 0 ? r : -r * elasticity;
    };
    const float x = t * static_cast<float>(swings);
    const int part = std::min(static_cast<int>(x), swings - 1);
    const float local = x - static_cast<float>(part);
    // The first swing leaves at full speed; the others ease in and out of each turn.
    const float shape = part == 0 ? std::sin(local * PI / 2.0f) : 0.5f - 0.5f * std::cos(local * PI);
    const float from = reach(part - 1), to = reach(part);
    return from + (to - from) * shape;
}

}  // namespace engine::detail
