#pragma once
// Keeps the global mute in line with the saved sound switch: applied on the first frame and
// again whenever the switch changes.

#include "engine/core/Component.h"

namespace game {

class Silencer : public engine::Component {
public:
    /// Unmutes everything when the saved sound switch is on, mutes everything otherwise. Uses
    /// nothing of the instance, so anyone may call it to re-apply the switch.
    static void UpdateSound();

    void Awake() override;
    void Start() override { UpdateSound(); }
};

}  // namespace game
