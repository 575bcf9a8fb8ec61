/*
 * Awake records the local pose and OnDisable restores it, each part under its own flag.
 */
#include "game/levels/LevelObjSetter.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void LevelObjSetter::Awake() {
    // Local values stay valid when the room is moved after its creation.
    initialPosition = transform().LocalPosition();
    initialRotation = transform().LocalRotation();
}

void LevelObjSetter::OnDisable() {
    if (resetPosition) transform().SetLocalPosition(initialPosition);
    if (resetRotation) transform().SetLocalRotation(initialRotation);
    if (resetBody)
        if (engine::Rigidbody* b = body.Get()) b->SetVelocity(glm::vec3(0.0f));
}

}  // namespace game
