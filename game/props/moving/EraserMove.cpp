/*
 * Moves the object along X with tweens that animate the number localX, which Place turns into a
 * position at each update. Move runs one leg to maxX, whose completion starts an endless swing to
 * minX and back. OnDisable kills the running tween, because its callbacks use this component.
 */
#include "game/props/moving/EraserMove.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenManager.h"
#include "game/data/GameData.h"
#include "game/props/moving/MoverMotion.h"
#include "game/services/SFX.h"

namespace game {

// A result of -1 tells RescaleHand to change nothing: level 39 gives -1, 40 gives 1.5 and 60 gives
// 1. The higher limit must be tested first, or level 60 would also match 40.
float EraserMove::HandScaleAt(int progressLevel) {
    if (progressLevel >= 60) return 1.0f;
    if (progressLevel >= 40) return 1.5f;
    return -1.0f;
}

void EraserMove::Init() {
    body = gameObject().GetComponent<engine::Rigidbody>();
    RescaleHand();
    Move();
}

void EraserMove::RescaleHand() {
    engine::GameObject* hand = cleanerHand.Get();
    if (!hand) return;
    const float x = HandScaleAt(NSGameData::GameData::Instance().ProgressLvl());
    if (x < 0.0f) return;
    glm::vec3 scale = hand->transform().LocalScale();
    scale.x = x;
    hand->transform().SetLocalScale(scale);
}

void EraserMove::Move() {
    // An earlier tween left running would write localX along with the new one.
    if (mover) mover.Kill();
    mover = {};
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    if (!tweens) return;
    localX = transform().LocalPosition().x;
    mover = tweens->ToFloat([this] { return localX; }, [this](float x) { localX = x; }, maxX, firstPathTime)
                .SetEase(engine::Ease::InOutSine)
                .OnUpdate([this] { Place(); })
                .OnComplete([this, tweens] {
                    localX = transform().LocalPosition().x;
                    // Kept in the same handle as the first leg, so Move and OnDisable can stop the
                    // endless swing too.
                    mover = tweens
                                ->ToFloat([this] { return localX; }, [this](float x) { localX = x; }, minX,
                                          secondPathTime)
                                .SetEase(engine::Ease::InOutSine)
                                .SetLoops(-1, engine::LoopType::Yoyo)
                                .OnUpdate([this] { Place(); })
                                .SetTarget(Id().Packed());
                })
                .SetTarget(Id().Packed());
}

// localX is added to the parent's position as it is, without applying the parent's rotation or
// scale.
void EraserMove::Place() {
    MoverMotion::MoveTo(*this, body.Get(),
                        MoverMotion::ParentPosition(transform()) + glm::vec3(localX, 0, 0));
}

void EraserMove::OnEnable() {
    Init();
    Move();
}

void EraserMove::OnDisable() {
    if (mover) mover.Kill();
    mover = {};
}

void EraserMove::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) SFX::Vacuum();
}

}  // namespace game
