#pragma once
// Easing curves: map a tween's progress t in [0, 1] to how far along its value is. Every curve
// gives 0 at t = 0 and 1 at t = 1; the Back and Elastic curves leave [0, 1] in between
// (overshoot), and tweens follow them past their end values.
//
// The curves are Robert Penner's classic set. A tween without an explicit ease uses
// DEFAULT_EASE (OutQuad: quick start, gentle arrival).

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// The eased value of t; t outside [0, 1] is clamped (a programmer error, asserted).
float EaseValue(Ease ease, float t);

/// The curve named as in the enumeration ("InOutSine"); nullopt for an unknown name, which the
/// caller reports with the file and field it came from.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
