#pragma once
// The player's bottle: a tap kicks it up and forward along +x; in flight it falls under its own
// strong gravity while the game turns it so that it comes down upright after one or two full
// flips; a contact from below within 75 degrees of vertical is a landing. It counts landings,
// measures how far it has travelled and publishes that every frame, dies on the floor layer or
// below y = -1 (shattering into shards) and is placed back intact by the session.
//
// The kick is a velocity set directly, the flip is a rotation set every physics step, and a
// landing is judged by the contact normal alone: that is the feel of the game.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Subject.h"
#include "game/core/BottleFlight.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Template;
class BoxCollider;
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class ShatteredBottleController;

class PlayerBottleManager : public engine::Component {
public:
    enum class State : int32_t { Grounded = 0, InAir = 1, Died = 2, Undefined = 3 };

    struct BottleStatus {
        float travelledDistance = 0.0f;  // world units along x since startX, never decreasing
        bool isLanded = false;
    };

    // ---- Scene references ----
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> modelRoot;
    engine::TemplateRef ShatteredPrefab;
    engine::Ref<engine::Collider> collider;
    /// The trigger tagged "PlayerFinish" that finish boxes react to: off from the bottle's death
    /// until it is placed again, so a broken bottle tumbling into a box cannot win.
    engine::Ref<engine::Collider> finishTrigger;
    engine::Ref<engine::BoxCollider> box;
    engine::Ref<engine::TrailRenderer> trail;
    /// The floor layer's bit; a contact with an object whose layer bit equals it kills.
    int groundLayer = 1 << 3;

    // ---- Tuning (template values; the defaults are the flight model's) ----
    float firstKickPower = 1.0f;
    glm::vec3 firstKickVector = BottleFlight::DEFAULT_KICK;
    /// Velocity of a hop in place (scaled by firstKickPower).
    glm::vec3 preVector = BottleFlight::DEFAULT_HOP;
    float secondKickPower = 1.0f;
    glm::vec3 secondKickVector = BottleFlight::DEFAULT_KICK;
    /// Degrees per second; sets the body's angular-velocity limit.
    float torqPower = BottleFlight::DEFAULT_TORQ_POWER;
    /// Kicks allowed per flight.
    int flips = BottleFlight::DEFAULT_FLIPS;
    /// Flip duration as a multiple of the time to the top of the jump.
    float overshootTimeKoeff = BottleFlight::DEFAULT_OVERSHOOT;
    /// Downward acceleration in flight, units/s^2.
    float gravity = BottleFlight::DEFAULT_GRAVITY;
    /// Flip easing exponent; never below 1.
    float speedKoeff = 1.0f;

    // ---- Flight bookkeeping (read by tests, tools and the self-playing bottles) ----
    int jumps = 0;
    /// The flip and the frames of the last kick and landing.
    BottleFlight::Flight flight;
    float startX = 0.0f;
    BottleStatus currentStatus;
    engine::RoutineHandle JumpRoutine;

    /// True from a placement until the next Punch of any caller (the bottle only hops by itself).
    static inline bool jumped = false;

    /// Raised when the bottle dies.
    engine::Event<> OnPlayerLand;

    static PlayerBottleManager* Instance() { return _instance; }
    /// The state of Instance()'s machine (Undefined when there is no bottle).
    static State ActiveState();
    State CurrentState() const;

    /// The player's kick: the first kick of a flight, or a further one while flips allow it.
    void Punch();
    /// A hop straight up in place (the hop-until-tap routine).
    void StartPunch();
    /// The velocity of kick number n of a flight.
    glm::vec3 GetVelocity(int n) const;
    /// The bottle may kick again in this flight.
    void ResetPlayerJumps() { jumps = 0; }
    bool StillPlaying() const { return flight.inFlight; }
    int TotalLanded() const { return _totalLanded; }
    void SetSpeedMultiplier(float v) { speedKoeff = v; }
    void SetOvershootMultiplier(float v) { overshootTimeKoeff = v; }
    /// The flight numbers as this bottle has them now (its box from `box`, when set).
    BottleFlight::Params FlightParams() const;
    /// The flight numbers of a bottle template: its root's PlayerBottleManager and BoxCollider
    /// fields over the components' defaults. std::nullopt (and error) when the root has no
    /// PlayerBottleManager. The component types must be registered.
    static std::optional<BottleFlight::Params> FlightOfTemplate(const engine::Template& bottle,
                                                                std::string& error);
    /// Rebuilds the visible model for the current bottle skin.
    void UpdatePlayerObj();
    [[nodiscard]] engine::Subscription PlayerStatusAsObservable(std::function<void(const BottleStatus&)> fn) {
        return _status.Subscribe(std::move(fn));
    }

    /// Places the bottle intact, upright and at rest with its base at worldPos.
    void ResetAtPosition(const glm::vec3& worldPos);
    /// The same, making worldPos.x the origin of the travelled distance.
    void RespawnAtPos(const glm::vec3& worldPos);

    /// Flip angle in degrees, [0, 360): 0 upright, positive with the top moving towards +x.
    float FlipAngle() const;
    engine::GameObject* ShatteredRoot() const { return _shatteredRoot.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    /// Whether the flight's kicks are used up (a bottle stuck without moving may kick again).
    bool OutOfKicks() const;
    void Kick(const glm::vec3& velocity, bool hopInPlace);
    BottleFlight::Tuning FlightTuning() const;
    void Died_Enter();
    void Shatter();
    void PublishStatus();
    engine::Routine JumpUntilTap();

    static inline PlayerBottleManager* _instance = nullptr;
    engine::StateMachine<State> _fsm;
    engine::Subject<BottleStatus> _status;
    engine::Ref<engine::GameObject> _shatteredRoot;
    engine::ListenerId _playerChangedListener = 0;
    int _totalLanded = 0;
};

/// Registers the gameplay core's components for templates.
void RegisterCoreComponents();

}  // namespace game
