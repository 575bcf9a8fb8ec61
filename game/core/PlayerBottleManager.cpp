/*
 * Runs the bottle as a small state machine: Awake leaves it Undefined, a placement makes it
 * Grounded, and floor contact or a fall makes it Died. While it is Undefined, Update, FixedUpdate
 * and contacts do nothing, so ResetAtPosition or RespawnAtPos has to come first. Punch and
 * StartPunch both go through Kick into BottleFlight, FixedUpdate advances the same flight record,
 * and OnCollisionEnter asks BottleFlight::Land whether the contact is a landing and then gives the
 * kicks back.
 */
#include "game/core/PlayerBottleManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/BottleModelBuilder.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "game/debug/SlowMotion.h"
#include "game/services/SFX.h"

#include <typeinfo>

namespace game {

using engine::Rigidbody;
using engine::Time;
using NSGameData::GameData;

namespace {
constexpr float STUCK_SPEED_SQUARED = 0.0001f;

int64_t Frame() {
    return int64_t(Time::frameCount());
}
}  // namespace

PlayerBottleManager::State PlayerBottleManager::ActiveState() {
    return _instance && _instance->_fsm.HasState() ? _instance->_fsm.State() : State::Undefined;
}

PlayerBottleManager::State PlayerBottleManager::CurrentState() const {
    return _fsm.HasState() ? _fsm.State() : State::Undefined;
}

float PlayerBottleManager::FlipAngle() const {
    return BottleFlight::FlipAngle(body ? body->rotation() : transform().Rotation());
}

// Any n other than 1 takes the second kick's numbers, so with flips at 3 the third kick repeats
// the second. A power of 1.5 on (2, 8, 0) gives (3, 12, 0).
glm::vec3 PlayerBottleManager::GetVelocity(int n) const {
    return n == 1 ? firstKickVector * firstKickPower : secondKickVector * secondKickPower;
}

BottleFlight::Params PlayerBottleManager::FlightParams() const {
    BottleFlight::Params p;
    p.firstKick = GetVelocity(1);
    p.secondKick = GetVelocity(2);
    p.gravity = gravity;
    p.overshootTimeKoeff = overshootTimeKoeff;
    p.flips = flips;
    if (box) p.box = box->size();
    return p;
}

std::optional<BottleFlight::Params> PlayerBottleManager::FlightOfTemplate(const engine::Template& bottle,
                                                                          std::string& error) {
    if (bottle.Roots().size() != 1) {
        error = bottle.Path() + ": a bottle template has one root object";
        return std::nullopt;
    }
    // Fresh components, not in any world, take the template's field values: the numbers are
    // what a copy of the template would fly with. References stay empty.
    PlayerBottleManager manager;
    engine::BoxCollider collider;
    bool found = false;
    const engine::ResolveContext context{[](std::string_view) { return nullptr; }, nullptr, bottle.Path()};
    for (const engine::TemplateComponent& c : bottle.Roots().front().components) {
        engine::Component* target = nullptr;
        if (c.type->type == typeid(PlayerBottleManager)) {
            target = &manager;
            found = true;
        } else if (c.type->type == typeid(engine::BoxCollider)) {
            target = &collider;
        }
        if (target)
            for (const engine::FieldApplier& apply : c.fields) apply(*target, context);
    }
    if (!found) {
        error = bottle.Path() + ": no PlayerBottleManager on the root object";
        return std::nullopt;
    }
    BottleFlight::Params p = manager.FlightParams();
    // The manager's own box reference is empty here, so FlightParams could not fill in the size.
    // It comes from the local collider, which keeps its default when the template has no
    // BoxCollider.
    p.box = collider.size();
    return p;
}

// ---- Lifecycle ----

void PlayerBottleManager::Awake() {
    _instance = this;
    _fsm.OnEnter(State::Died, [this] { Died_Enter(); });
    _fsm.ChangeState(State::Undefined);
    // The listener captures this, so OnDestroy has to remove it by the stored id before the bottle
    // goes away.
    _playerChangedListener = GameData::Instance().OnCurrentPlayerChanged.Add([this] { UpdatePlayerObj(); });
    // The shards live beside the bottle, not under it, so they stay where it broke.
    if (const engine::Template* shards = ShatteredPrefab.Get()) {
        engine::GameObject* copy = gameObject().world().Instantiate(*shards);
        if (copy) {
            copy->name = "ShatteredBottle";
            // Hidden until Shatter shows it; FixedUpdate takes a hidden root as the sign that a
            // dead bottle has yet to shatter.
            copy->SetActive(false);
            _shatteredRoot = copy;
        }
    } else if (!ShatteredPrefab.IsEmpty()) {
        engine::Log::Error("the bottle's shards template '{}' did not load", ShatteredPrefab.Path());
    }
}

void PlayerBottleManager::Start() {
    UpdatePlayerObj();
}

void PlayerBottleManager::OnDestroy() {
    GameData::Instance().OnCurrentPlayerChanged.Remove(_playerChangedListener);
    // Another bottle may have taken the slot in its own Awake; only the current holder clears it.
    if (_instance == this) _instance = nullptr;
}

// ---- Kicks ----

void PlayerBottleManager::Punch() {
    if (CurrentState() == State::Died) return;
    if (body) body->SetConstraints(body->constraints() & ~engine::RigidbodyConstraints::FreezePositionX);
    // Cleared even when no kick is left, since this flag is what ends JumpUntilTap and lets later
    // landings count.
    jumped = false;
    if (OutOfKicks()) return;
    Kick(GetVelocity(jumps + 1), false);
}

bool PlayerBottleManager::OutOfKicks() const {
    if (jumps < flips) return false;
    if (!flight.inFlight) return true;
    // In flight but not moving at all: stuck on something without a landing, so it may kick.
    const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
    if (glm::dot(v, v) >= STUCK_SPEED_SQUARED) return true;
    engine::Log::Info("Bottle stucks");
    return false;
}

void PlayerBottleManager::StartPunch() {
    if (CurrentState() == State::Died || OutOfKicks()) return;
    Kick(preVector * firstKickPower, true);
}

void PlayerBottleManager::Kick(const glm::vec3& v, bool hopInPlace) {
    if (!body) return;
    BottleFlight::Kick(*body.Get(), flight, v, FlightTuning(), Frame());
    // A hop leaves jumps alone, so a tap in mid-hop still gets the first kick's velocity and the
    // full number of kicks.
    if (hopInPlace) {
        currentStatus.isLanded = true;
        return;
    }
    jumps += 1;
    currentStatus.isLanded = false;
    SFX::Jump();
}

BottleFlight::Tuning PlayerBottleManager::FlightTuning() const {
    return {gravity, overshootTimeKoeff, speedKoeff, torqPower};
}

// ---- Physics step ----

void PlayerBottleManager::FixedUpdate() {
    if (CurrentState() == State::Undefined || !body) return;
    // Raises an exponent below 1, such as 0.5 set through SetSpeedMultiplier, to 1 before the step
    // uses it. Outside a flight the value stays as set.
    if (flight.inFlight && speedKoeff <= 1.0f) speedKoeff = 1.0f;
    BottleFlight::FixedStep(*body.Get(), flight, FlightTuning(), GetVelocity(jumps).y,
                            Time::fixedDeltaTime());
    // Shatters a bottle that died without a landing contact, such as one that fell too low.
    // Shatter shows the shards, which makes this test false on the following steps.
    if (CurrentState() == State::Died && _shatteredRoot && !_shatteredRoot->activeSelf()) Shatter();
}

// ---- Frame ----

void PlayerBottleManager::PublishStatus() {
    const float travelled = transform().Position().x - startX;
    // Keeps the furthest point: with startX at 2, reaching x = 5 gives 3, and sliding back to 4
    // leaves it at 3.
    if (travelled > currentStatus.travelledDistance) currentStatus.travelledDistance = travelled;
    currentStatus.isLanded = !flight.inFlight;
    _status.OnNext(currentStatus);
}

void PlayerBottleManager::Update() {
    if (CurrentState() == State::Undefined) return;
    PublishStatus();
    SlowMotion::Update();
    if (CurrentState() != State::Died && transform().Position().y < -1.0f) _fsm.ChangeState(State::Died);
}

// ---- Contacts ----

void PlayerBottleManager::OnCollisionEnter(const engine::Collision& c) {
    if (CurrentState() == State::Undefined || !c.gameObject) return;
    // An equality test, not a mask test: 1 << 3 matches layer 3 alone, and a value with two bits
    // set matches no layer. It comes before Land so that a landing on the floor finds the state
    // already Died and shatters at once.
    if (groundLayer == int(engine::Layers::Bit(c.gameObject->layer()))) _fsm.ChangeState(State::Died);
    if (!BottleFlight::Land(body.Get(), flight, c, Frame())) return;
    jumps = 0;
    currentStatus.isLanded = true;
    // Hops made between a placement and the first Punch do not count as landings.
    if (!jumped) _totalLanded += 1;
    if (CurrentState() == State::Died) Shatter();
}

// ---- Death ----

void PlayerBottleManager::Died_Enter() {
    engine::Log::Info("Bottle died");
    // Dead is dead: the falling body must not reach a finish box before or after it shatters.
    if (finishTrigger) finishTrigger->SetEnabled(false);
    if (OnPlayerLand.HasListeners()) OnPlayerLand.Invoke();
    if (!body) return;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity({engine::Random::Range(-150.0f, 150.0f), engine::Random::Range(-150.0f, 150.0f),
                              engine::Random::Range(-150.0f, 150.0f)});
}

void PlayerBottleManager::Shatter() {
    if (body)
        body->SetAngularVelocity({engine::Random::Range(-9.0f, -4.0f), engine::Random::Range(4.0f, 9.0f),
                                  engine::Random::Range(-9.0f, -4.0f)});
    if (engine::GameObject* shards = _shatteredRoot.Get()) {
        shards->transform().SetPosition(transform().Position());
        shards->transform().SetRotation(transform().Rotation());
        shards->SetActive(true);
    }
    SFX::GlassBreak();
    if (modelRoot) modelRoot->SetActive(false);
    if (collider) collider->SetEnabled(false);
}

// ---- Placement ----

void PlayerBottleManager::ResetAtPosition(const glm::vec3& worldPos) {
    if (trail) trail->SetEnabled(false);
    transform().SetParent(nullptr);
    glm::vec3 p = worldPos;
    // The origin is taken as the middle of the box, so a box 0.5 high is placed 0.25 above
    // worldPos to stand on it.
    if (box) p.y += box->size().y * 0.5f;
    if (body) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->ResetInertiaTensor();
        body->SetPosition(p);
        body->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Written as well as the body's pose, because PublishStatus reads the transform later in this
    // same call.
    transform().SetPosition(p);
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    jumps = 0;
    _totalLanded = 0;
    flight.inFlight = false;
    _fsm.ChangeState(State::Grounded);
    // Zeroed before PublishStatus, which can only raise it. startX stays as it was, so with startX
    // at 2 a placement at x = 12 publishes 10.
    currentStatus.travelledDistance = 0.0f;
    PublishStatus();
    if (trail) {
        trail->Clear();
        trail->SetEnabled(true);
    }
    if (engine::GameObject* shards = _shatteredRoot.Get()) shards->SetActive(false);
    if (modelRoot) modelRoot->SetActive(true);
    if (collider) collider->SetEnabled(true);
    if (finishTrigger) finishTrigger->SetEnabled(true);
    jumped = true;
    if (GameData::Instance().ProgressLvl() >= 5 && !JumpRoutine.IsRunning())
        JumpRoutine = StartRoutine(JumpUntilTap());
}

void PlayerBottleManager::RespawnAtPos(const glm::vec3& worldPos) {
    // Set first, because ResetAtPosition publishes a distance measured from it.
    startX = worldPos.x;
    ResetAtPosition(worldPos);
}

engine::Routine PlayerBottleManager::JumpUntilTap() {
    // Holds x so that the hops stay in place; Punch lifts this again on the tap that ends the
    // routine.
    if (body) body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionX);
    co_await engine::WaitSeconds(1.0f);
    while (true) {
        if (!jumped) {
            JumpRoutine = {};
            co_return;
        }
        // Hops come at about 1, 3 and 5 seconds. The flag is read only between waits, so after a
        // tap at 3.5 the routine ends at 5.
        StartPunch();
        co_await engine::WaitSeconds(2.0f);
    }
}

// ---- Model ----

void PlayerBottleManager::UpdatePlayerObj() {
    if (modelRoot)
        BottleModelBuilder::ShowCurrentSkin(gameObject().world(), modelRoot->transform(),
                                            _shatteredRoot.Get());
}

}  // namespace game
