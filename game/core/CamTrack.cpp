/*
 * Moves the rig along x in two ways: Place jumps to the tracked object when the rig is enabled,
 * and Follow then runs in each late update with the offset applied. The latest rig to wake or be
 * enabled becomes the shared instance.
 */
#include "game/core/CamTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawnPose.h"
#include "engine/render/Screen.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"

namespace game {

void CamTrack::Awake() {
    _instance = this;
}

void CamTrack::OnEnable() {
    _instance = this;
    Place();
}

void CamTrack::OnDestroy() {
    // Another rig may have taken over the instance, and destroying this one must not clear that.
    if (_instance == this) _instance = nullptr;
}

float CamTrack::AspectFactor(const glm::vec2& source, float screenWidth, float screenHeight) {
    if (source.x <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f) return 1.0f;
    // A 9:16 source on a 1080 by 2400 screen gives 1.78 / 2.22 = 0.8, so an offset of 2 becomes
    // 1.6.
    return (source.y / source.x) / (screenHeight / screenWidth);
}

void CamTrack::Start() {
    if (offsetByAspect)
        offset *= AspectFactor(sourceAspect, static_cast<float>(engine::Screen::Width()),
                               static_cast<float>(engine::Screen::Height()));
}

void CamTrack::Place() {
    engine::GameObject* tracked = trackingObject.Get();
    if (!tracked) return;
    glm::vec3 p = transform().Position();
    p.x = tracked->transform().Position().x;
    transform().SetPosition(p);
}

void CamTrack::Follow(float dt) {
    if (PlayerBottleManager::ActiveState() == PlayerBottleManager::State::Died) return;
    engine::GameObject* tracked = trackingObject.Get();
    if (!tracked) return;
    const float target = tracked->transform().Position().x - offset.x;
    glm::vec3 p = transform().Position();
    float a = p.x;
    const StateGameManager* session = StateGameManager::Instance();
    // Never behind the target; VIP mode also snaps back, skipping the glide.
    if (a < target || (session && session->IsVipOn())) a = target;
    // With target 10, a at 13 and dt 0.1, a becomes 12.7; a lead of 1 or less is left alone.
    if (a > target + 1.0f) a -= (a - target) * dt;
    p.x = a;
    transform().SetPosition(p);
    // Kept up with the bottle: drawn with it too, or the bottle, drawn between physics steps,
    // judders against the picture.
    if (a == target)
        engine::DrawnPose::FollowThisFrame(transform(), tracked->transform(), {1.0f, 0.0f, 0.0f});
}

void CamTrack::LateUpdate() {
    Follow(engine::Time::deltaTime());
}

}  // namespace game
