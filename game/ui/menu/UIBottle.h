#pragma once
// One bottle gauge on a room button of the map: a bottle outline and its filling. Set(fill)
// shows how full it is (the fill image clamps to 0..1, so 1.4 shows full and -0.6 empty) and
// puts the outline in its active look for any fill above 0.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine::ui {
class Image;
}

namespace game {

class UIBottle : public engine::Component {
public:
    engine::Ref<engine::ui::Image> outline;
    /// A filled image (imageType Filled); its fillAmount is the gauge. Template field "inline".
    engine::Ref<engine::ui::Image> inlineImage;
    /// Sprite names of the outline for a filled and an empty gauge.
    std::string activeOutline;
    std::string inactiveOutline;
    /// The last value given to Set (any float, not clamped).
    float fillAmount = 0.0f;

    void Set(float fill);
};

}  // namespace game
