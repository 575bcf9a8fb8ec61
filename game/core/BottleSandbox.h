#pragma once
// A stand-alone driver for rooms played without the session (the test room): makes the player's
// bottle from its template when created, stands it on the spawn point on its first frame, kicks
// it at every tap, slides the camera rig along with it, and puts it back on the spawn point a
// moment after it breaks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/templates/FieldCodec.h"

namespace game {

class PlayerBottleManager;

class BottleSandbox : public engine::Component {
public:
    /// The player's bottle ("bottles/PlayerBottle.json").
    engine::TemplateRef bottlePrefab;
    /// The bottle's base stands here (a furniture top).
    engine::Ref<engine::GameObject> spawnPoint;
    /// Moved along x only, so that it stays `followOffset` world units ahead of the bottle; may be empty.
    engine::Ref<engine::GameObject> cameraRig;
    float followOffset = 2.5f;
    /// Seconds between a break and the bottle back on the spawn point.
    float respawnDelay = 1.2f;

    /// The bottle made from bottlePrefab; null before Awake or when the template did not load.
    PlayerBottleManager* Bottle() const { return _bottle.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceAtStart();
    engine::Ref<PlayerBottleManager> _bottle;
    float _rigStartX = 0.0f;
    float _deadFor = 0.0f;
};

}  // namespace game
