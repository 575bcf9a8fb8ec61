/*
 * Shows the video advert run by HouseAdNetwork, which owns the state and the clock while this
 * component mirrors them on screen. Update calls Follow each frame; it reads the state, applies
 * the creative, shows or hides the root and sets the countdown. The buttons work the other way and
 * pass clicks and closes to the network, and the next Follow shows what came of them.
 */
#include "game/ui/HouseAdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizedText.h"
#include "platform/ads/HouseAdNetwork.h"

#include <array>
#include <cmath>

namespace game {

namespace {

using platform::ads::HouseAdNetwork;
using EVideoState = HouseAdNetwork::EVideoState;

glm::vec4 Hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1.0f};
}

const std::array<HouseAdOverlay::Creative, HouseAdNetwork::CREATIVE_COUNT> CREATIVES = {{
    {"HOUSEAD_TITLE_GOLD", Hex(0x2a1f5c), Hex(0xffc62e), Hex(0xfff3c4)},
    {"HOUSEAD_TITLE_MINT", Hex(0x0f4c5c), Hex(0x4be3b0), Hex(0xe9fff6)},
    {"HOUSEAD_TITLE_BERRY", Hex(0x4a1538), Hex(0xff5c9a), Hex(0xffe1ee)},
    {"HOUSEAD_TITLE_SKY", Hex(0x13335e), Hex(0x5cc4ff), Hex(0xe3f5ff)},
}};

}  // namespace

const HouseAdOverlay::Creative& HouseAdOverlay::CreativeAt(int index) {
    const int n = int(CREATIVES.size());
    // The second modulo lifts a negative remainder: with 4 creatives -1 gives -1, then 3. Past the
    // end it wraps, so 5 gives 1.
    return CREATIVES[size_t(((index % n) + n) % n)];
}

int HouseAdOverlay::ShownSeconds(double secondsLeft) {
    if (!(secondsLeft > 0.0)) return 0;
    // Rounds up, so 0.2 s still shows 1. Taking off 1e-6 first keeps a tiny excess over 3 from
    // showing as 4.
    return int(std::ceil(secondsLeft - 1e-6));
}

HouseAdOverlay::BottlePose HouseAdOverlay::PoseAt(double seconds) {
    if (!(seconds > 0.0)) return {0.0f, 0.0f};
    const double phase = std::fmod(seconds, HOP_SECONDS) / HOP_SECONDS;  // 0..1 through one hop
    // Smoothstep, slow at both ends of the hop: at phase 0.25 it is 0.0625 * 2.5 = 0.156, about
    // -56 degrees. A hop ends on a full turn at height 0, so the next begins without a jump.
    const double eased = phase * phase * (3.0 - 2.0 * phase);
    return {HOP_HEIGHT * float(std::sin(phase * 3.14159265358979)), float(-360.0 * eased)};
}

engine::GameObject* HouseAdOverlay::ShownRoot() {
    engine::GameObject* root = _current ? _current->videoRoot.Get() : nullptr;
    return root && root->activeInHierarchy() ? root : nullptr;
}

void HouseAdOverlay::Awake() {
    if (!_current) _current = this;
    // Read before the first Follow, because Animate writes rest plus hop height into this same
    // field each frame.
    if (auto* hop = bottleHop.Get()) _hopRestY = hop->anchoredPosition.y;
    if (engine::ui::Button* b = clickArea.Get()) {
        _clickListener = b->onClick.Add([] { HouseAdNetwork::Get().ClickVideo(); });
        b->navigable = false;  // the keyboard closes the advert, it never clicks it by accident
    }
    if (engine::ui::Button* b = closeButton.Get())
        _closeListener = b->onClick.Add([] { HouseAdNetwork::Get().CloseVideo(); });
    Follow();
}

void HouseAdOverlay::OnDestroy() {
    if (_current == this) _current = nullptr;
    if (engine::ui::Button* b = clickArea.Get()) b->onClick.Remove(_clickListener);
    if (engine::ui::Button* b = closeButton.Get()) b->onClick.Remove(_closeListener);
}

void HouseAdOverlay::Update() {
    Follow();
}

void HouseAdOverlay::ApplyCreative(int index) {
    // Follow sets the stored index to -1 when no advert runs, so the next advert is dressed again
    // even with the same creative.
    if (index == _shownCreative) return;
    _shownCreative = index;
    const Creative& c = CreativeAt(index);
    if (auto* i = backdrop.Get()) i->color = c.backdrop;
    if (auto* i = bottleBody.Get()) i->color = c.body;
    if (auto* i = bottleLabel.Get()) i->color = c.label;
    if (auto* t = title.Get()) t->SetTerm(c.titleTerm);
}

void HouseAdOverlay::Follow() {
    auto& network = HouseAdNetwork::Get();
    const EVideoState state = network.VideoState();
    engine::GameObject* root = videoRoot.Get();
    if (state == EVideoState::None) {
        if (root && root->activeSelf()) root->SetActive(false);
        _shownCreative = -1;
        return;
    }
    ApplyCreative(network.VideoCreativeIndex());
    if (root && !root->activeSelf()) root->SetActive(true);
    // Comes after the root is switched on, so the network is told only once there is something to
    // see. The state is read afresh below because this call may change it.
    if (state == EVideoState::AwaitingSurface) network.PresentVideo();

    const bool ended = network.VideoState() == EVideoState::EndCard;
    const bool closable = network.IsCloseOffered();
    if (auto* o = endCard.Get()) o->SetActive(ended);
    if (auto* o = callToAction.Get()) o->SetActive(!ended);
    if (auto* o = countdownRoot.Get()) o->SetActive(!ended);
    if (auto* b = closeButton.Get()) b->gameObject().SetActive(closable && !ended);
    Animate(network.VideoElapsedSeconds(), ended);
    const double total = network.Settings().countdownSeconds;
    const double left = network.VideoSecondsLeft();
    // The test for zero avoids a division by zero; 5 of 20 seconds left fills a quarter of the
    // ring.
    if (auto* ring = countdownRing.Get()) ring->SetFillAmount(total > 0.0 ? float(left / total) : 0.0f);
    if (auto* text = countdownText.Get()) text->SetText(std::to_string(ShownSeconds(left)));
}

}  // namespace game

namespace game {

// The pose is set from the elapsed time and the rest height, not added to the last frame, so
// uneven frames cause no drift. Resting stands the bottle upright, while the rays still follow the
// time.
void HouseAdOverlay::Animate(double seconds, bool resting) {
    const BottlePose pose = resting ? BottlePose{0.0f, 0.0f} : PoseAt(seconds);
    if (auto* hop = bottleHop.Get()) hop->anchoredPosition.y = _hopRestY + pose.height;
    if (auto* spin = bottleSpin.Get())
        spin->transform().SetLocalRotation(engine::Transform::EulerToQuat({0.0f, 0.0f, pose.turnDegrees}));
    if (auto* r = rays.Get())
        r->transform().SetLocalRotation(
            engine::Transform::EulerToQuat({0.0f, 0.0f, float(-RAYS_DEGREES_PER_SECOND * seconds)}));
}

}  // namespace game
