#pragma once
// The loading screen's exit: once the game scene is loaded the screen stops taking the pointer
// (so the main menu below is live at once) and fades out over fadeSeconds of real time, then
// switches its object off. The loading scene itself is unloaded later by the last start-up step.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class LoadingCurtain : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> group;
    /// The scene whose arrival lifts the curtain.
    std::string gameScene = "MainScene";
    /// Seconds of the fade (0: at once).
    float fadeSeconds = 0.35f;

    void Update() override;
};

}  // namespace game
