#pragma once
// The tutorial overlay: a darkening with a pointer shown over the bottle while time stands still,
// until the player's next tap during play. While it exists it answers the tutorial triggers'
// TutorialTrigger::ShowHint (ShowAt) and the in-room controller's kickTapped (Unfreeze).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/TutorialTrigger.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

class UITutorial : public engine::Component {
public:
    /// The overlay; its RectTransform (if any) is moved to the point shown.
    engine::Ref<engine::GameObject> tint;
    /// Set by Pause; the tutorial trigger shows the overlay again while the bottle stays inside.
    /// The flag belongs to the trigger, which sits below the screens (TutorialTrigger::hintPaused).
    static inline bool& pause = TutorialTrigger::hintPaused;

    /// Shows the tint at worldPos as the active camera sees it, lets the bottle kick again and
    /// stops time (time scale 0). Nothing without an overlay in the scene.
    static void ShowAt(const glm::vec3& worldPos);
    /// Time runs again (time scale 1) and the tint hides.
    static void Unfreeze();
    /// pause = true and the tint hides.
    static void Pause();
    /// Whether the tint is shown.
    static bool Active();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline UITutorial* _instance = nullptr;
    static inline engine::ListenerId _hintListener = 0;
    static inline engine::ListenerId _kickListener = 0;
};

}  // namespace game
