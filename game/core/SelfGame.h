#pragma once
// Plays the bottle by itself (a development aid placed on the player's bottle): replays a list of
// tap delays, then taps whenever the bottle has come to rest, recording each delay it used.

#include "engine/core/Component.h"
#include "engine/core/Subject.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class GameController;
class PlayerBottleManager;

class SelfGame : public engine::Component {
public:
    /// Squared speed (world units² / s²) below which the bottle counts as at rest.
    static constexpr float REST_SPEED_SQUARED = 1.0f;

    PlayerBottleManager* pbm = nullptr;  // on the same object, looked up when created
    engine::Rigidbody* rb = nullptr;     // on the same object, looked up when created
    GameController* gamePlay = nullptr;  // taken once it exists
    /// Seconds of game time to wait before each tap (scene value; grows while recording).
    std::vector<float> lastActionDelay;
    /// Index of the next delay.
    int lastActionIndex = 0;
    /// Seconds waited since the last recorded tap.
    float timeout = 0.0f;

    void Awake() override;
    void Update() override;

private:
    float _waited = 0.0f;  // game time spent on the current replayed delay
    engine::Subscription _stateLog;
};

}  // namespace game
