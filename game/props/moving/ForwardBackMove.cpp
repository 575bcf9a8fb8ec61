/*
 * Swings the object along X between minX and maxX with an endless yoyo tween on localX, which
 * Place turns into a position at each update. OnEnable starts it and OnDisable kills it, because
 * its callbacks use this component.
 */
#include "game/props/moving/ForwardBackMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/LevelRandom.h"
#include "game/props/moving/MoverMotion.h"

namespace game {

void ForwardBackMove::Init() {
    body = gameObject().GetComponent<engine::Rigidbody>();
    Move();
}

void ForwardBackMove::Move() {
    if (mover) mover.Kill();
    mover = {};
    localX = minX;
    // Each call of Move draws a new leg time: timeAnim 2 with a bias of 0.5 gives 1.5 to 2.5 s.
    // Adding, dropping or reordering draws shifts the values that later users of LevelRandom get.
    const float seconds = timeAnim + LevelRandom::Range(-timeAnimRndBias, timeAnimRndBias);
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    if (!tweens) return;
    mover = tweens->ToFloat([this] { return localX; }, [this](float x) { localX = x; }, maxX, seconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .OnUpdate([this] { Place(); })
                .SetTarget(Id().Packed());
}

void ForwardBackMove::Place() {
    MoverMotion::MoveTo(*this, body.Get(),
                        MoverMotion::ParentPosition(transform()) + glm::vec3(localX, 0, 0));
}

void ForwardBackMove::OnEnable() {
    Init();
    Move();
}

void ForwardBackMove::OnDisable() {
    if (mover) mover.Kill();
    mover = {};
}

}  // namespace game
