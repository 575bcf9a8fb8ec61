#include "game/core/BottleSandbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/Template.h"
#include "engine/window/Input.h"
#include "game/core/PlayerBottleManager.h"

#include <algorithm>

namespace game {

void BottleSandbox::Awake() {
    const engine::Template* t = bottlePrefab.Get();
    if (!t) {
        engine::Log::Error("BottleSandbox on '{}': no bottle template '{}'", gameObject().name, bottlePrefab.Path());
        return;
    }
    engine::GameObject* copy = gameObject().world().Instantiate(*t);
    if (!copy) return;
    // Standing on the spawn point (the template's box is one unit tall) until Start places it.
    if (engine::GameObject* spawn = spawnPoint.Get())
        copy->transform().SetPosition(spawn->transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
    _bottle = copy->GetComponent<PlayerBottleManager>();
    if (!_bottle) engine::Log::Error("BottleSandbox on '{}': '{}' has no PlayerBottleManager", gameObject().name,
                                     bottlePrefab.Path());
}

void BottleSandbox::Start() {
    if (engine::GameObject* rig = cameraRig.Get()) _rigStartX = rig->transform().Position().x;
    PlaceAtStart();
}

void BottleSandbox::PlaceAtStart() {
    PlayerBottleManager* b = _bottle.Get();
    if (!b) return;
    const engine::GameObject* spawn = spawnPoint.Get();
    b->RespawnAtPos(spawn ? spawn->transform().Position() : gameObject().transform().Position());
    _deadFor = 0.0f;
    if (engine::GameObject* rig = cameraRig.Get()) {
        glm::vec3 p = rig->transform().Position();
        p.x = _rigStartX;
        rig->transform().SetPosition(p);
    }
}

void BottleSandbox::Update() {
    PlayerBottleManager* b = _bottle.Get();
    if (!b) return;
    if (b->CurrentState() == PlayerBottleManager::State::Died) {
        _deadFor += engine::Time::deltaTime();
        if (_deadFor >= respawnDelay) PlaceAtStart();
        return;
    }
    if (engine::Input::TapDown()) b->Punch();
    if (engine::GameObject* rig = cameraRig.Get()) {
        glm::vec3 p = rig->transform().Position();
        p.x = std::max(p.x, b->transform().Position().x + followOffset);
        rig->transform().SetPosition(p);
    }
}

}  // namespace game
