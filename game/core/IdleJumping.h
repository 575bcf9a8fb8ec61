#pragma once
// A decorative bottle showing the player's current skin, hopping and flipping in place for ever
// with the player's flight model, but with no death, score or taps.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/FieldCodec.h"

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
    glm::vec3 preVector{0.0f, 11.138f, 0.0f};
    float torqPower = -720.0f;  // degrees per second: the angular-speed limit
    int flips = 2;
    float overshootTimeKoeff = 1.6f;
    float gravity = 25.082f;
    float speedKoeff = 1.0f;

    int jumps = 0;
    float jumpTimer = 0.0f;
    float jumpHalfTime = 0.0f;
    float startAngle = 0.0f;
    float finishAngle = 0.0f;
    float startX = 0.0f;
    int64_t lastKickFrame = 0;
    int64_t lastCollideFrame = 0;
    bool isLanded = false;
    int TotalLanded = 0;

    /// True from program start and never cleared here: the hopping never stops and no landing
    /// is counted.
    static inline bool jumped = true;
    /// Declared for symmetry with the player's bottle; never raised.
    engine::Event<> OnPlayerLand;
    static inline engine::Event<> Jumped;

    bool StillPlaying() const { return _stillPlaying; }
    /// A hop in place: a full flip that ends upright.
    void StartPunch();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void UpdatePlayerObj();
    engine::Routine HopForEver();
    bool _stillPlaying = false;
};

}  // namespace game
