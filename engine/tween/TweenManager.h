#pragma once
// Owns and advances every tween. The engine keeps one for the game (reached as Instance()) and
// calls Advance once per frame after the routines; tests make their own.
//
// A tween animates a value through a getter and a setter, so it works on anything: a field, a
// transform, a material colour. Durations and delays are in seconds. Examples:
//
//   // swing an offset between its current value and maxX forever
//   mover = tweens.ToFloat([&] { return localX; }, [&](float x) { localX = x; }, maxX, legSeconds)
//               .SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo)
//               .OnUpdate([&] { MoveBody(); }).SetTarget(objectId);
//   // squash a scale by (0, -0.25, 0) and spring back over 0.5 s
//   tweens.Punch(getScale, setScale, {0, -0.25f, 0}, 0.5f, 0, 1.0f);
//
// A component that owns a reusable tween (a pulse, a fade placed by a template) creates it with
// SetAutoKill(false) and Pause(), then Play, Rewind or Restart it; it kills the tween when it is
// destroyed, or the engine does through KillByTarget(objectId).
//
// Callbacks may create, kill or complete any tweens, their own included. Tweens created during
// Advance first move on the next Advance. Main thread only; do not destroy the manager from one
// of its callbacks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    /// The first manager made becomes Instance() until it is destroyed.
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* Instance();

    /// Moves every playing tween: by scaledDt seconds, or unscaledDt for tweens set to unscaled
    /// time. A step of 0 (the time scale at 0) leaves a tween as it is and fires nothing. Negative
    /// steps are read as 0. Must not be called from a tween callback.
    void Advance(float scaledDt, float unscaledDt);

    /// A tween of a value from what get() returns at the start to end, over duration seconds
    /// (negative is read as 0, which completes on the first Advance). Null get or set: an empty
    /// handle (asserted).
    Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween ToVec2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                 const glm::vec2& end, float duration);
    Tween ToVec3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                 const glm::vec3& end, float duration);
    Tween ToVec4(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                 const glm::vec4& end, float duration);
    /// A rotation along the shortest arc from the start rotation to end (end and -end are the
    /// same rotation), by spherical interpolation; overshooting eases rotate past the end.
    Tween ToRotation(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                     const glm::quat& end, float duration);
    /// A punch of a scale or a position: the value jumps toward start + punch and springs back,
    /// swinging around the start with decaying reach, and ends exactly on the start value.
    /// vibrato: swings per second (0 or a short duration: one swing out and back). elasticity in
    /// [0, 1]: how far each return swing passes the start, relative to the outward swing (0: it
    /// does not pass). The ease of a punch defaults to Linear.
    Tween Punch(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    /// Calls callback once, after delay seconds.
    Tween DelayedCall(float delay, std::function<void()> callback);
    /// An empty sequence to fill with Append, Insert, Join and the rest.
    Sequence CreateSequence();

    /// Kills (without completing) every tween tied to id by SetTarget, nested ones included;
    /// returns how many. The engine calls it when an object is destroyed.
    int KillByTarget(uint64_t id);
    /// Kills every tween.
    void KillAll();
    /// Tweens alive: not killed, not inside a sequence (a sequence counts once).
    size_t ActiveCount() const;

private:
    std::shared_ptr<detail::TweenPool> _pool;
};

}  // namespace engine
