#pragma once
// A texture that scrolls along U at scrollSpeed: each frame the main texture's offset is the
// game's time times the speed (absolute, not accumulated, so it jumps on after a pause).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class MaterialMover : public engine::Component {
public:
    float scrollSpeed = 0.5f;  ///< texture units per second
    float offset = 0.0f;
    /// The renderer whose own material scrolls (this object's when unset).
    engine::Ref<engine::MeshRenderer> rend;
    bool go = true;  ///< true while enabled

    void OnEnable() override { go = true; }
    void OnDisable() override { go = false; }
    void Update() override;
};

}  // namespace game
