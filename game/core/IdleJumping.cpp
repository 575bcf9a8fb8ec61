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
#include "game/core/BottleFlight.h"
#include "game/core/BottleModelBuilder.h"
#include "game/core/ShatteredBottleController.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"

#include <cmath>

namespace game {

namespace {
constexpr float PI = 3.14159265358979f;
int64_t Frame() { return int64_t(engine::Time::frameCount()); }
}  // namespace

void IdleJumping::Awake() { UpdatePlayerObj(); }

void IdleJumping::Start() { StartRoutine(HopForEver()); }

// Shows the current skin once, when created; a later change of skin is not followed.
void IdleJumping::UpdatePlayerObj() {
    if (modelRoot) BottleModelBuilder::ShowCurrentSkin(gameObject().world(), modelRoot->transform(), ShatteredPrefab.Get());
}

engine::Routine IdleJumping::HopForEver() {
    if (body) body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionX);
    co_await engine::WaitSeconds(1.0f);
    while (jumped) {
        StartPunch();
        co_await engine::WaitSeconds(2.0f);
    }
}

void IdleJumping::StartPunch() {
    if (!body) return;
    const glm::vec3 v = preVector * firstKickPower;
    body->ResetInertiaTensor();
    jumpTimer = 0.0f;
    jumpHalfTime = overshootTimeKoeff * std::abs(v.y / gravity);
    body->SetVelocity(v);
    body->SetMaxAngularVelocity(torqPower * PI / 180.0f);
    startAngle = BottleFlight::FlipAngle(body->rotation());
    finishAngle = BottleFlight::PlanTurn(startAngle, _stillPlaying);
    lastKickFrame = Frame();
    _stillPlaying = true;
    isLanded = false;
}

void IdleJumping::FixedUpdate() {
    if (!body) return;
    if (_stillPlaying) {
        body->AddForce({0.0f, -gravity, 0.0f}, engine::ForceMode::Acceleration);
        glm::vec3 v = body->velocity();
        const float cap = preVector.y * firstKickPower;
        if (v.y > cap) {
            engine::Log::Warning("Catched vy as {}", v.y);
            v.y = cap;
        }
        body->SetVelocity(v);
        if (speedKoeff <= 1.0f) speedKoeff = 1.0f;
        const float angle = BottleFlight::AngleAt(startAngle, finishAngle, jumpTimer, jumpHalfTime, speedKoeff);
        jumpTimer = std::min(jumpTimer + engine::Time::fixedDeltaTime(), jumpHalfTime);
        body->MoveRotation(BottleFlight::RotationFor(angle));
    } else {
        body->AddForce({0.0f, -9.8f, 0.0f}, engine::ForceMode::Acceleration);
    }
}

void IdleJumping::OnCollisionEnter(const engine::Collision& c) {
    if (std::llabs(lastKickFrame - Frame()) < BottleFlight::LANDING_FRAMES_AFTER_KICK) return;
    if (c.contacts.empty() || !BottleFlight::IsLandingNormal(c.contacts.front().normal)) return;
    if (lastCollideFrame == Frame()) return;
    if (body) {
        glm::vec3 v = body->velocity();
        v.x = 0.0f;
        body->SetVelocity(v);
        body->ResetInertiaTensor();
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    jumps = 0;
    _stillPlaying = false;
    isLanded = true;
    if (!jumped) TotalLanded += 1;
    lastCollideFrame = Frame();
}

}  // namespace game
