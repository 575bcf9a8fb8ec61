#pragma once
// A stand-alone driver for rooms played without the session (the test room): places the bottle
// on its first frame where it stands, kicks it at every tap, slides the camera rig along with it,
// and puts it back where it started a moment after it breaks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace game {

class PlayerBottleManager;

class BottleSandbox : public engine::Component {
public:
    /// The player's bottle, standing (its centre half a unit above its base) where it starts.
    engine::Ref<PlayerBottleManager> bottle;
    /// Moved along x only, so that it stays `followOffset` world units ahead of the bottle; may be empty.
    engine::Ref<engine::GameObject> cameraRig;
    float followOffset = 2.5f;
    /// Seconds between a break and the bottle back at its start.
    float respawnDelay = 1.2f;

    void Start() override;
    void Update() override;

private:
    void PlaceAtStart();
    glm::vec3 _start{0.0f};
    float _rigStartX = 0.0f;
    float _deadFor = 0.0f;
};

}  // namespace game
