/*
 * Loops a tween of localY between minY and maxY; each update has Place add it to the parent's
 * position and pass the sum to MoverMotion. Enabling starts the loop and disabling kills it
 * through the handle in mover.
 */
#include "game/props/moving/TopBotMover.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/LevelRandom.h"
#include "game/props/moving/MoverMotion.h"

namespace game {

void TopBotMover::Init() {
    body = gameObject().GetComponent<engine::Rigidbody>();
    Move();
}

void TopBotMover::Move() {
    // OnEnable gets here twice, the first time through Init, so the earlier tween must go or two
    // would write localY.
    if (mover) mover.Kill();
    mover = {};
    localY = minY;
    // With the defaults a leg lasts between 2.5 and 3.5 s.
    const float seconds = timeAnim + LevelRandom::Range(-timeAnimRndBias, timeAnimRndBias);
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    if (!tweens) return;
    mover = tweens->ToFloat([this] { return localY; }, [this](float y) { localY = y; }, maxY, seconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .OnUpdate([this] { Place(); })
                .SetTarget(Id().Packed());
}

void TopBotMover::Place() {
    // The sum keeps the parent's x and z, so a sideways offset of the slider is not preserved.
    MoverMotion::MoveTo(*this, body.Get(),
                        MoverMotion::ParentPosition(transform()) + glm::vec3(0, localY, 0));
}

void TopBotMover::OnEnable() {
    Init();
    Move();
}

void TopBotMover::OnDisable() {
    if (mover) mover.Kill();
    mover = {};
}

}  // namespace game
