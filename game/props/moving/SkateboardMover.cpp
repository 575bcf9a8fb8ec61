/*
 * Trigger callbacks drive both the ride and the bottle's parenting. An entry by a Player-tagged
 * object starts the tween unless a ride was already started, then parents the bottle to the
 * platform, so that the tween's writes to the platform's position carry it. Update and OnDisable
 * detach the bottle through LetGoOfBottle, which checks the parent first, whereas an exit detaches
 * it unconditionally. The moving flag stays set after the ride has ended, and only OnDisable
 * clears it.
 */
#include "game/props/moving/SkateboardMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerBottleManager.h"
#include "game/props/moving/PropSound.h"
#include "game/services/SFX.h"

namespace game {

std::string_view SkateboardMover::RideSound(MoverType type) {
    switch (type) {
        case MoverType::Skate:
            return "Skateboard";
        case MoverType::Shelf:
            return "Cupboard";
        case MoverType::Bike:
            return "Bike";
    }
    // Reached only by a value outside the enumerators; it counts as a bike, as in PlayCue's last
    // branch.
    return "Bike";
}

void SkateboardMover::PlayCue(MoverType type) {
    if (type == MoverType::Shelf)
        SFX::Cupboard();
    else if (type == MoverType::Skate)
        SFX::Skate();
    else
        SFX::Bike();
}

engine::Transform& SkateboardMover::Platform() const {
    engine::GameObject* p = thisTransform.Get();
    return p ? p->transform() : transform();
}

void SkateboardMover::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Transform& platform = Platform();
    engine::GameObject* dest = destination.Get();
    // Without a destination the target is the platform's own x, so the tween has no distance to
    // cover.
    const float destX = dest ? dest->transform().Position().x : platform.Position().x;
    if (!moving) {
        moving = true;
        if (engine::TweenManager* tweens = engine::TweenManager::Instance()) {
            engine::Transform* p = &platform;
            const MoverType type = typeOfObj;
            tweener = tweens
                          ->ToFloat([p] { return p->Position().x; },
                                    [p](float x) {
                                        // Only x belongs to the tween; y and z are read afresh at
                                        // each step so that changes made to them elsewhere
                                        // survive.
                                        const glm::vec3 now = p->Position();
                                        p->SetPosition({x, now.y, now.z});
                                    },
                                    destX, duration)
                          .SetEase(engine::Ease::InOutSine)
                          .OnComplete([type] { PropSound::StopByName(RideSound(type)); })
                          .SetTarget(Id().Packed());
        }
    }
    if (PlayerBottleManager* bottle = PlayerBottleManager::Instance())
        bottle->transform().SetParent(&platform);
    PlayCue(typeOfObj);
    // Covers an entry with no distance left to travel: the ride's sound is stopped at once instead
    // of waiting for a tween to complete.
    if (platform.Position().x == destX) PropSound::StopByName(RideSound(typeOfObj));
}

void SkateboardMover::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (PlayerBottleManager* bottle = PlayerBottleManager::Instance()) bottle->transform().SetParent(nullptr);
}

void SkateboardMover::Update() {
    if (PlayerBottleManager::ActiveState() == PlayerBottleManager::State::Died) LetGoOfBottle();
}

void SkateboardMover::LetGoOfBottle() {
    PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    // The parent test leaves alone a bottle that something else is carrying.
    if (bottle && bottle->transform().IsChildOf(&Platform())) bottle->transform().SetParent(nullptr);
}

void SkateboardMover::OnDisable() {
    if (tweener) tweener.Kill();
    tweener = {};
    moving = false;
    // The bottle must not go down with a platform that is switched off or destroyed under it.
    LetGoOfBottle();
}

}  // namespace game
