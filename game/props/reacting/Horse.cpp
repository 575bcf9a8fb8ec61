/*
 * Chains two tweens on the local rotation: the end of the tip starts the settle, and the end of
 * the settle empties the handle. That one handle is both the running animation and the busy flag
 * that OnCollisionEnter tests.
 */
#include "game/props/reacting/Horse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void Horse::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (tween || !engine::TweenManager::Instance()) return;
    // The callbacks capture a Ref and look it up again when they run, since the horse may be gone
    // by the time a tween ends.
    const engine::Ref<Horse> self(this);
    tween = engine::TweenLocalRotation(transform(), engine::Transform::EulerToQuat({0, 0, TIP_DEGREES}),
                                       TIP_SECONDS)
                .OnComplete([self] {
                    Horse* horse = self.Get();
                    if (!horse) return;
                    // The settle takes over the handle of the finished tip, so the horse stays
                    // busy through both, 0.25 + 10 = 10.25 s.
                    horse->tween =
                        engine::TweenLocalRotation(horse->transform(), glm::quat(1, 0, 0, 0), SETTLE_SECONDS)
                            .SetEase(engine::Ease::OutElastic)
                            .OnComplete([self] {
                                if (Horse* h = self.Get()) h->tween = {};
                            });
                });
}

}  // namespace game
