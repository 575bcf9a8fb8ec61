#pragma once
// One room button of the map. It shows the progress of the current room type as a row of bottle
// gauges (each gauge holds LEVELS_TO_UNLOCK_NEXT_ROOM levels), takes its active or inactive look,
// and on a tap rebuilds the level of the current progress and closes the map. Every room button
// starts that same level: the map shows the house, it does not choose a room.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/RoomType.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class UIBottle;

class UILevelButton : public engine::Component {
public:
    /// The room this button stands for.
    RoomType roomType = RoomType::Undefined;
    /// Every UIBottle among the children, in child order; filled when the button is created.
    std::vector<UIBottle*> bottles;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> buttonIcon;
    engine::Ref<engine::ui::Image> buttonOutline;
    engine::Ref<engine::ui::Image> buttonGradient;
    /// Sprite names of the three images in the active and the inactive look.
    std::string activeIcon, inactiveIcon;
    std::string activeOutline, inactiveOutline;
    std::string activeGradient, inactiveGradient;
    /// Optional: a "you are here" mark, shown while roomType is the room type being played.
    engine::Ref<engine::GameObject> currentMark;

    /// Gauge i shows (p - i * L) / L of the room progress p; clickable and active when p >= 0.
    void Refresh();
    /// StateGameManager::StartRoom, then closes the map (UIController::Return).
    void OnButtonClick();

    void Awake() override;
};

}  // namespace game
