/*
 * Start records the bottle's base and the rig's x, and PlaceAtStart puts both back there. Update
 * either counts the time spent in the Died state until the next PlaceAtStart, or handles taps and
 * moves the rig.
 */
#include "game/core/BottleSandbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/window/Input.h"
#include "game/core/PlayerBottleManager.h"

#include <algorithm>

namespace game {

void BottleSandbox::Start() {
    // Half a unit below the bottle's position: a bottle at y 0.5 gives a start at y 0.
    if (PlayerBottleManager* b = bottle.Get())
        _start = b->transform().Position() - glm::vec3(0.0f, 0.5f, 0.0f);
    if (engine::GameObject* rig = cameraRig.Get()) _rigStartX = rig->transform().Position().x;
    PlaceAtStart();
}

void BottleSandbox::PlaceAtStart() {
    PlayerBottleManager* b = bottle.Get();
    if (!b) return;
    b->RespawnAtPos(_start);
    // Without this reset the next break would respawn the bottle at once.
    _deadFor = 0.0f;
    if (engine::GameObject* rig = cameraRig.Get()) {
        glm::vec3 p = rig->transform().Position();
        p.x = _rigStartX;
        rig->transform().SetPosition(p);
    }
}

void BottleSandbox::Update() {
    PlayerBottleManager* b = bottle.Get();
    if (!b) return;
    if (b->CurrentState() == PlayerBottleManager::State::Died) {
        _deadFor += engine::Time::deltaTime();
        if (_deadFor >= respawnDelay) PlaceAtStart();
        return;
    }
    if (engine::Input::TapDown()) b->Punch();
    if (engine::GameObject* rig = cameraRig.Get()) {
        glm::vec3 p = rig->transform().Position();
        // The max keeps the rig from sliding back: at x 5 with offset 2.5 it waits until the
        // bottle passes x 2.5.
        p.x = std::max(p.x, b->transform().Position().x + followOffset);
        rig->transform().SetPosition(p);
    }
}

}  // namespace game
