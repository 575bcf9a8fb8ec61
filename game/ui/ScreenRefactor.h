#pragma once
// The safe-area fitter of a screen template: before its first frame it raises the lower edge of
// `screenRoot` by the height of the band that notches or rounded corners take at the top of the
// screen (nothing on a desktop window, whose whole play area is safe). Done once.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class ScreenRefactor : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> screenRoot;

    /// Lower offset of screenRoot = (unchanged x, screen height minus the top of the safe area
    /// measured from the bottom), converted from pixels to reference units.
    void Start() override;
};

}  // namespace game
