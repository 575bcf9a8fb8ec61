/*
 * Carries slider values to the live bottle in two ways: Start subscribes to each slider, so a
 * change reaches the bottle as it happens, and Show copies values across when the panel opens. The
 * bottle is looked up again each time through Bottle(), and its absence makes an update do
 * nothing. RigidBodyInfoUI is a separate readout that only reads.
 */
#include "game/core/BottleTweaks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/TweakableFloat.h"

#include <fmt/format.h>
#include <cmath>

namespace game {

PlayerBottleManager* BottleTweaks::Bottle() const {
    // An assigned bottle wins over the global instance.
    return _playerBottle ? _playerBottle.Get() : PlayerBottleManager::Instance();
}

void BottleTweaks::Awake() {
    if (rootView) rootView->SetActive(false);
}

void BottleTweaks::SetFirstKick() {
    PlayerBottleManager* b = Bottle();
    // Both sliders are needed, since the vector is written whole; speeds 3 and 8 give {3, 8, 0}.
    if (!b || !horizontalSpeed || !verticalSpeed) return;
    b->firstKickVector = {horizontalSpeed->FloatValue.Value(), verticalSpeed->FloatValue.Value(), 0.0f};
}

void BottleTweaks::Start() {
    if (gravity)
        _subscriptions.push_back(gravity->FloatValue.Subscribe([this](const float& v) {
            if (PlayerBottleManager* b = Bottle()) b->gravity = v;
        }));
    if (horizontalSpeed)
        _subscriptions.push_back(
            horizontalSpeed->FloatValue.Subscribe([this](const float&) { SetFirstKick(); }));
    if (verticalSpeed)
        _subscriptions.push_back(
            verticalSpeed->FloatValue.Subscribe([this](const float&) { SetFirstKick(); }));
    if (speedFlip)
        _subscriptions.push_back(speedFlip->FloatValue.Subscribe([this](const float& v) {
            if (PlayerBottleManager* b = Bottle()) b->SetSpeedMultiplier(v);
        }));
    if (overshootKoeff)
        _subscriptions.push_back(overshootKoeff->FloatValue.Subscribe([this](const float& v) {
            if (PlayerBottleManager* b = Bottle()) b->SetOvershootMultiplier(v);
        }));
}

void BottleTweaks::Show() {
    if (rootView) rootView->SetActive(true);
    PlayerBottleManager* b = Bottle();
    if (!b) return;
    // The values go both ways here: gravity and the first kick from sliders to bottle, the two
    // flip factors from bottle to sliders.
    b->firstKickPower = 1.0f;
    if (gravity) b->gravity = gravity->FloatValue.Value();
    SetFirstKick();
    if (overshootKoeff) overshootKoeff->OnValueChanged(b->overshootTimeKoeff);
    if (speedFlip) speedFlip->OnValueChanged(b->speedKoeff);
}

void BottleTweaks::Hide() {
    if (rootView) rootView->SetActive(false);
}

void RigidBodyInfoUI::Update() {
    engine::ui::Text* text = label.Get();
    engine::Rigidbody* rb = body.Get();
    if (!text || !rb) return;
    // The flip angle comes from the global bottle, not from body, and reads 0 when there is none.
    float flip = 0.0f;
    if (PlayerBottleManager* b = PlayerBottleManager::Instance()) flip = b->FlipAngle();
    text->SetText(fmt::format("avZ:{}\nnaZ:{}\nvY:{}", rb->angularVelocity().z, flip, rb->velocity().y));
}

}  // namespace game
