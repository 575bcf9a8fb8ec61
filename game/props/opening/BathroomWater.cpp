/*
 * A hit starts Rise, which lifts the water frame by frame and then awaits Fall, so the one handle
 * in busy stands for the whole cycle. Enabling hides the water and both sprites, the state in
 * which a cycle also ends.
 */
#include "game/props/opening/BathroomWater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/props/SelfJumpGate.h"
#include "game/services/SFX.h"

namespace game {

void BathroomWater::ShowSprites(bool show) {
    for (auto* s : {WaterSprite_1.Get(), WaterSprite_2.Get()})
        if (s) s->SetActive(show);
}

void BathroomWater::OnEnable() {
    if (engine::GameObject* w = WaterObject.Get()) w->SetActive(false);
    ShowSprites(false);
}

void BathroomWater::OnCollisionEnter(const engine::Collision& collision) {
    if (busy || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (!SelfJumpGate::Lets(_played)) return;
    busy = StartRoutine(Rise());
    SFX::Water();
}

engine::Routine BathroomWater::Rise() {
    engine::GameObject* w = WaterObject.Get();
    if (!w) co_return;
    ShowSprites(true);
    w->transform().SetLocalPosition(startPos);
    w->SetActive(true);
    // Needs a positive speed, or y would never pass finishpos.y and the loop would not end. The
    // last step overshoots: at speed 10 a 0.02 s frame moves the water by 0.2.
    while (w->transform().LocalPosition().y <= finishpos.y) {
        glm::vec3 p = w->transform().LocalPosition();
        p.y += speed * engine::Time::deltaTime();
        w->transform().SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    co_await Fall();
}

engine::Routine BathroomWater::Fall() {
    engine::GameObject* w = WaterObject.Get();
    if (!w) co_return;
    SFX::Valve();
    ShowSprites(false);
    // Removes the overshoot of the last rising step and also takes x and z from finishpos, which
    // the rise had left at startPos.
    w->transform().SetLocalPosition(finishpos);
    while (w->transform().LocalPosition().y >= startPos.y) {
        glm::vec3 p = w->transform().LocalPosition();
        p.y -= speed * engine::Time::deltaTime();
        w->transform().SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    w->SetActive(false);
}

}  // namespace game
