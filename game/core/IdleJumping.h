#pragma once
// A decorative bottle showing the player's current skin, hopping and flipping in place for ever
// with the player's flight model (its kick, flip and landing), but with no death, score or taps.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/BottleFlight.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class IdleJumping : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> modelRoot;
    /// A shards object whose material takes the bottle's look.
    engine::Ref<engine::GameObject> ShatteredPrefab;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::BoxCollider> box;
    engine::Ref<engine::TrailRenderer> trail;

    float firstKickPower = 1.0f;
    glm::vec3 preVector = BottleFlight::DEFAULT_HOP;
    float torqPower = BottleFlight::DEFAULT_TORQ_POWER;  // degrees per second: the angular-speed limit
    int flips = BottleFlight::DEFAULT_FLIPS;
    float overshootTimeKoeff = BottleFlight::DEFAULT_OVERSHOOT;
    float gravity = BottleFlight::DEFAULT_GRAVITY;
    float speedKoeff = 1.0f;

    int jumps = 0;
    /// The flip and the frames of the last kick and landing.
    BottleFlight::Flight flight;
    float startX = 0.0f;
    bool isLanded = false;
    int TotalLanded = 0;

    /// True from program start and never cleared here: the hopping never stops and no landing
    /// is counted.
    static inline bool jumped = true;
    /// Declared for symmetry with the player's bottle; never raised.
    engine::Event<> OnPlayerLand;
    static inline engine::Event<> Jumped;

    bool StillPlaying() const { return flight.inFlight; }
    /// A hop in place: a full flip that ends upright.
    void StartPunch();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void UpdatePlayerObj();
    engine::Routine HopForEver();
};

}  // namespace game
