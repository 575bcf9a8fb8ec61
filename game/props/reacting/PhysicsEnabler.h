#pragma once
// Keeps a room's loose bodies frozen (kinematic) until the room can be seen, so furniture far
// down the row does not tumble or settle before the bottle gets there.
//
// CheckRigidbodys is the authoring step, run by the room generator on the room's template: it
// finds every body of the enclosing room and below it, makes each loose one kinematic and lists
// it in `rbs`, which is stored with the template. At run time the first time the component's
// renderer becomes visible, every listed body is released. Nothing freezes them again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class LevelDef;

class PhysicsEnabler : public engine::Component {
public:
    /// The bodies frozen by CheckRigidbodys, released when the renderer becomes visible.
    std::vector<engine::Ref<engine::Rigidbody>> rbs;
    /// The room this enabler belongs to, found by CheckRigidbodys.
    engine::Ref<LevelDef> levelDef;
    /// Scratch list of the preparation step (empty afterwards).
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    /// The authoring step (never called in play). Without a body in the room it logs
    /// "PhysicsEnabler no rbs in this object <name>" and leaves `rbs` empty.
    void CheckRigidbodys();

    void OnBecameVisible() override;
};

}  // namespace game
