/*
 * Moves the object down and up in local Y with two chained routines; the shared `busy` handle
 * makes further hits do nothing until Ascent clears it.
 */
#include "game/props/moving/DrillMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/props/moving/PropSound.h"

namespace game {

void DrillMachine::Start() {
    drillHead = &gameObject();
    startPos = transform().LocalPosition();
    // Ascent places the head at finishpos as a whole, so sharing the start's Z keeps it from
    // jumping in depth.
    finishpos.z = startPos.z;
}

void DrillMachine::OnCollisionEnter(const engine::Collision& collision) {
    if (busy || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    busy = StartRoutine(Descent());
}

engine::Routine DrillMachine::Descent() {
    PropSound::Play("deflate");
    engine::Transform& t = transform();
    t.SetLocalPosition(startPos);
    while (t.LocalPosition().y >= finishpos.y) {
        glm::vec3 p = t.LocalPosition();
        p.y -= HEAD_SPEED * engine::Time::deltaTime();
        t.SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    // The ascent runs on as the busy routine; this one ends here.
    busy = StartRoutine(Ascent());
}

engine::Routine DrillMachine::Ascent() {
    PropSound::Play("deflate");
    engine::Transform& t = transform();
    // Removes the overshoot of the descent's last step, which at 0.02 s a frame can be up to 0.3
    // units.
    t.SetLocalPosition(finishpos);
    while (t.LocalPosition().y <= startPos.y) {
        glm::vec3 p = t.LocalPosition();
        p.y += HEAD_SPEED * engine::Time::deltaTime();
        t.SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    // The empty handle lets OnCollisionEnter accept the next hit.
    busy = {};
}

}  // namespace game
