/*
 * Keeps a decorative bottle hopping on a timer. A routine started in Start kicks it, FixedUpdate
 * advances the flight, and a collision that BottleFlight accepts as a landing ends the hop; the
 * shared flight record links the three steps.
 */
#include "game/core/IdleJumping.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BottleModelBuilder.h"
#include "game/core/ShatteredBottleController.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"

namespace game {

namespace {
int64_t Frame() {
    return int64_t(engine::Time::frameCount());
}
}  // namespace

void IdleJumping::Awake() {
    UpdatePlayerObj();
}

void IdleJumping::Start() {
    StartRoutine(HopForEver());
}

// Shows the current skin once, when created; a later change of skin is not followed.
void IdleJumping::UpdatePlayerObj() {
    if (modelRoot)
        BottleModelBuilder::ShowCurrentSkin(gameObject().world(), modelRoot->transform(),
                                            ShatteredPrefab.Get());
}

engine::Routine IdleJumping::HopForEver() {
    // Adds to the existing constraints instead of replacing them, so the bottle cannot wander
    // sideways over many hops.
    if (body) body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionX);
    co_await engine::WaitSeconds(1.0f);
    while (jumped) {
        StartPunch();
        // The wait is fixed and does not look for a landing: kicks come about 1, 3 and 5 seconds
        // after the start.
        co_await engine::WaitSeconds(2.0f);
    }
}

void IdleJumping::StartPunch() {
    if (!body) return;
    BottleFlight::Kick(*body.Get(), flight, preVector * firstKickPower,
                       {gravity, overshootTimeKoeff, speedKoeff, torqPower}, Frame());
    isLanded = false;
}

void IdleJumping::FixedUpdate() {
    if (!body) return;
    // Raises a speed factor below 1 to 1 in flight, and the field keeps the new value.
    if (flight.inFlight && speedKoeff <= 1.0f) speedKoeff = 1.0f;
    BottleFlight::FixedStep(*body.Get(), flight, {gravity, overshootTimeKoeff, speedKoeff, torqPower},
                            preVector.y * firstKickPower, engine::Time::fixedDeltaTime());
}

void IdleJumping::OnCollisionEnter(const engine::Collision& c) {
    // Contacts that BottleFlight does not count as a landing change nothing here.
    if (!BottleFlight::Land(body.Get(), flight, c, Frame())) return;
    jumps = 0;
    isLanded = true;
    if (!jumped) TotalLanded += 1;
}

}  // namespace game
