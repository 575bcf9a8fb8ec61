#pragma once
// Tweens of a transform, tied to its object (they die with it). Rotations take the shortest
// path. All durations in seconds; the manager is TweenManager::Instance().

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenMove(Transform& t, const glm::vec3& worldEnd, float duration);
Tween TweenLocalMove(Transform& t, const glm::vec3& localEnd, float duration);
Tween TweenRotation(Transform& t, const glm::quat& worldEnd, float duration);
Tween TweenLocalRotation(Transform& t, const glm::quat& localEnd, float duration);
Tween TweenScale(Transform& t, const glm::vec3& end, float duration);
/// Scale springs towards start + punch and back (vibrato: swings per second; elasticity 0..1).
Tween TweenPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween TweenPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

}  // namespace engine
