/*
 * Works in two steps joined by rbs: CheckRigidbodys freezes the loose bodies and lists them, and
 * OnBecameVisible releases just those. Bodies that were kinematic beforehand never enter the list,
 * so the release leaves them kinematic.
 */
#include "game/props/reacting/PhysicsEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/debug/DebugManager.h"
#include "game/levels/LevelDef.h"

namespace game {

void PhysicsEnabler::CheckRigidbodys() {
    rbs.clear();
    rigidbodies.clear();
    LevelDef* room = gameObject().GetComponentInParent<LevelDef>();
    levelDef = room;
    // Outside a LevelDef only this object and what lies below it are searched.
    engine::GameObject& top = room ? room->gameObject() : gameObject();
    for (engine::Rigidbody* body : top.GetComponentsInChildren<engine::Rigidbody>(true))
        rigidbodies.push_back(body);
    if (rigidbodies.empty()) {
        DebugManager::Log("PhysicsEnabler no rbs in this object " + gameObject().name);
        return;
    }
    for (auto& body : rigidbodies) {
        if (body->isKinematic()) continue;
        body->SetKinematic(true);
        rbs.push_back(body);
    }
    rigidbodies.clear();
}

void PhysicsEnabler::OnBecameVisible() {
    // The list is kept after the release, and an entry whose body no longer exists is skipped.
    for (auto& body : rbs)
        if (body) body->SetKinematic(false);
}

}  // namespace game
