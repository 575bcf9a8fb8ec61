/*
 * Turns a tween's progress into an eased value by evaluating one closed formula per curve, and
 * translates between curves and their text names. Evaluation keeps no state, so calls may come in
 * any order. The name lookups scan one shared table in both directions.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;              // overshoot of the Back curves (about 10 %)
constexpr float BACK_IN_OUT = BACK * 1.525f;  // the same overshoot for each half of InOutBack

// A curve missing here still evaluates, but EaseFromName returns nullopt for its name and EaseName
// reports it as "Linear".
constexpr std::array<std::pair<std::string_view, Ease>, 15> NAMES = {{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"OutElastic", Ease::OutElastic},
    {"OutBounce", Ease::OutBounce},
}};

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    assert(t >= 0.0f && t <= 1.0f && "ease progress outside [0, 1]");
    // With asserts compiled out, this clamp is what keeps progress in range.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            // PI is rounded, so the end is returned outright rather than trusted to the cosine.
            return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return t >= 1.0f ? 1.0f : std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return t >= 1.0f ? 1.0f : 0.5f - 0.5f * std::cos(t * PI);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InBack:
            return t * t * ((BACK + 1.0f) * t - BACK);
        case Ease::OutBack:
            return 1.0f - u * u * ((BACK + 1.0f) * u - BACK);
        case Ease::InOutBack: {
            const float s = BACK_IN_OUT;
            // Each half runs on its own x from 0 to 1; both give 0.5 at the middle.
            if (t < 0.5f) {
                float x = 2.0f * t;
                return 0.5f * x * x * ((s + 1.0f) * x - s);
            }
            float x = 2.0f * u;
            return 1.0f - 0.5f * x * x * ((s + 1.0f) * x - s);
        }
        case Ease::OutElastic:
            // The formula misses the end: at t = 1 it gives 2^-10 * 0.5 + 1, about 1.0005.
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumeration, which then eases linearly.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [n, e] : NAMES)
        if (n == name) return e;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [n, e] : NAMES)
        if (e == ease) return n;
    return "Linear";
}

}  // namespace engine
