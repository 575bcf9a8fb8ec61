#pragma once
// The treadmill: the bottle's first arrival in its trigger starts the belt for good and its hum,
// which stops when the treadmill leaves every camera's view (and comes again at the next arrival)
// or is destroyed. It pushes nothing; the belt only looks and sounds busy.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class TreadmillMoving;

class Treadmill : public engine::Component {
public:
    engine::Ref<TreadmillMoving> tm;  ///< the belt on this object, found on the first frame
    bool alreadyPlaying = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void OnBecameInvisible() override;
};

}  // namespace game
