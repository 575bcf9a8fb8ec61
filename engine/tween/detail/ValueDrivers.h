#pragma once
// Internal to the tween module: how each kind of tween turns eased progress into a value.

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

/// Straight-line interpolation of a float or vector; the ends are written exactly.
template <typename T, typename Setter>
class LerpDriver final : public ValueDriver {
public:
    LerpDriver(std::function<T()> get, Setter set, const T& end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Capture() override { start_ = get_(); }
    void Apply(float eased) override {
        if (eased == 0.0f) {
            set_(start_);
        } else if (eased == 1.0f) {
            set_(end_);
        } else {
            set_(start_ + (end_ - start_) * eased);
        }
    }

private:
    std::function<T()> get_;
    Setter set_;
    T start_{};
    T end_;
};

/// Spherical interpolation along the shorter arc; extrapolates for overshooting eases.
glm::quat SlerpShortest(const glm::quat& from, const glm::quat& to, float t);

class RotationDriver final : public ValueDriver {
public:
    RotationDriver(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                   const glm::quat& end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Capture() override { start_ = get_(); }
    void Apply(float eased) override { set_(SlerpShortest(start_, end_, eased)); }

private:
    std::function<glm::quat()> get_;
    std::function<void(const glm::quat&)> set_;
    glm::quat start_{1, 0, 0, 0};
    glm::quat end_;
};

/// The punch curve: fraction of the punch vector at progress t in [0, 1]. The motion is split
/// into `swings` equal parts (at least 2); part k heads for +reach (k even) or -reach x elasticity
/// (k odd), with reach falling linearly from 1, and the last part returns to 0.
float PunchOffset(float t, int swings, float elasticity);

class PunchDriver final : public ValueDriver {
public:
    PunchDriver(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& punch, int swings, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          swings_(swings),
          elasticity_(elasticity) {}
    void Capture() override { start_ = get_(); }
    void Apply(float eased) override { set_(start_ + punch_ * PunchOffset(eased, swings_, elasticity_)); }

private:
    std::function<glm::vec3()> get_;
    std::function<void(const glm::vec3&)> set_;
    glm::vec3 start_{0.0f};
    glm::vec3 punch_;
    int swings_;
    float elasticity_;
};

}  // namespace engine::detail
