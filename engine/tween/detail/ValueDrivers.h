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
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    void Capture() override { _start = _get(); }
    void Apply(float eased) override {
        if (eased == 0.0f) {
            _set(_start);
        } else if (eased == 1.0f) {
            _set(_end);
        } else {
            _set(_start + (_end - _start) * eased);
        }
    }

private:
    std::function<T()> _get;
    Setter _set;
    T _start{};
    T _end;
};

/// Spherical interpolation along the shorter arc; extrapolates for overshooting eases.
glm::quat SlerpShortest(const glm::quat& from, const glm::quat& to, float t);

class RotationDriver final : public ValueDriver {
public:
    RotationDriver(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                   const glm::quat& end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    void Capture() override { _start = _get(); }
    void Apply(float eased) override { _set(SlerpShortest(_start, _end, eased)); }

private:
    std::function<glm::quat()> _get;
    std::function<void(const glm::quat&)> _set;
    glm::quat _start{1, 0, 0, 0};
    glm::quat _end;
};

/// The punch curve: fraction of the punch vector at progress t in [0, 1]. The motion is split
/// into `swings` equal parts (at least 2); part k heads for +reach (k even) or -reach x elasticity
/// (k odd), with reach falling linearly from 1, and the last part returns to 0.
float PunchOffset(float t, int swings, float elasticity);

class PunchDriver final : public ValueDriver {
public:
    PunchDriver(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& punch, int swings, float elasticity)
        : _get(std::move(get)),
          _set(std::move(set)),
          _punch(punch),
          _swings(swings),
          _elasticity(elasticity) {}
    void Capture() override { _start = _get(); }
    void Apply(float eased) override { _set(_start + _punch * PunchOffset(eased, _swings, _elasticity)); }

private:
    std::function<glm::vec3()> _get;
    std::function<void(const glm::vec3&)> _set;
    glm::vec3 _start{0.0f};
    glm::vec3 _punch;
    int _swings;
    float _elasticity;
};

}  // namespace engine::detail
