/*
 * Punches the scale of a part from one remembered rest scale; an instance must serve a single
 * part, since the first one it is given sets that scale.
 */
#include "game/props/reacting/SquashPunch.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void SquashPunch::Play(engine::Transform& part, const glm::vec3& scaleDown) {
    if (!_restTaken) {
        // Read once only, as a later call may come in mid-squash: a part resting at 1 and caught
        // at 0.8 would otherwise take 0.8 as its rest.
        _restScale = part.LocalScale();
        _restTaken = true;
    }
    // The old tween ends before the scale is put back, so it cannot write over the restored value.
    _tween.Kill();
    part.SetLocalScale(_restScale);
    if (engine::TweenManager::Instance())
        _tween = engine::TweenPunchScale(part, -scaleDown, DURATION, 0, 1.0f);
}

}  // namespace game
