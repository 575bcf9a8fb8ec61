/*
 * Each frame Update either waits out the next entry of lastActionDelay or, past the end of the
 * list, watches the body's speed. Both paths tap through Punch, and neither runs until a
 * GameController exists.
 */
#include "game/core/SelfGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"

#include <glm/geometric.hpp>

namespace game {

void SelfGame::Awake() {
    pbm = gameObject().GetComponent<PlayerBottleManager>();
    rb = gameObject().GetComponent<engine::Rigidbody>();
}

void SelfGame::Update() {
    if (!gamePlay) {
        gamePlay = GameController::Instance();
        if (!gamePlay) return;
        _stateLog = gamePlay->StateChangeAsObservable([](const GameController::StateChange& c) {
            engine::Log::Warning("SelfGame: state {}", static_cast<int>(c.newState));
        });
    }
    if (!pbm) return;
    const float dt = engine::Time::deltaTime();
    if (lastActionIndex < static_cast<int>(lastActionDelay.size())) {
        _waited += dt;
        if (_waited < lastActionDelay[static_cast<size_t>(lastActionIndex)]) return;
        _waited = 0.0f;
        ++lastActionIndex;
        pbm->Punch();
        return;
    }
    timeout += dt;
    const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
    if (glm::dot(v, v) < REST_SPEED_SQUARED) {
        pbm->Punch();
        lastActionDelay.push_back(timeout);
        // The index moves on with the list and stays equal to its size, so the delay just recorded
        // is not replayed as a wait on the next frame.
        ++lastActionIndex;
        timeout = 0.0f;
    }
}

}  // namespace game
