#pragma once
// A platform that carries the bottle: a skateboard, a sliding shelf or a bike. The bottle's first
// entry into its trigger starts the ride (the platform's world X eases to the destination's over
// `duration`, moved on its transform); every entry makes the bottle's object a child of the
// platform so it rides along and plays the type's cue; leaving the trigger lets go of the bottle.
// A ride happens once: switching the platform off ends it where it stands and lets a later entry
// ride again from there.
//
// The trigger is a collider on this component's object (or below its body); the component sits on
// the moving platform itself unless thisTransform names another object.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/props/moving/MoverType.h"

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class SkateboardMover : public engine::Component {
public:
    /// The moving platform (this object when unset).
    engine::Ref<engine::GameObject> thisTransform;
    /// A marker whose world X, read at the start of the ride, is where the ride ends.
    engine::Ref<engine::GameObject> destination;
    float duration = 2.0f;  ///< seconds of the ride
    MoverType typeOfObj = MoverType::Skate;
    bool moving = false;  ///< the ride has been started
    engine::Tween tweener;

    /// The sound name that the type's ride stops when it is over.
    static std::string_view RideSound(MoverType type);
    /// Plays the type's cue at an entry.
    static void PlayCue(MoverType type);

    /// A bottle that broke on the platform's account (it toppled beside it, still in the trigger)
    /// is let go at once, so that tearing the level down for a revive does not take it along.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Transform& Platform() const;
    void LetGoOfBottle();
};

}  // namespace game
