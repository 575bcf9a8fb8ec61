#pragma once
// The HUD's progress bar: how much of the level the bottle has covered, between the number of
// the level being played (labelA) and of the next one (labelB).
//
// Level numbers start at 1 while the stored progress level starts at 0: NewRoom() writes
// progress level + 1 and + 2 (when the saved room type is Undefined, the in-room controller's
// level at its start is used instead). It runs before the bar's first frame and at every showing
// of the HUD. Each frame the fill follows the in-room controller's progress (0..1); without an
// in-room controller it stands. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIFill : public engine::Component {
public:
    engine::Ref<engine::ui::Text> labelA;
    engine::Ref<engine::ui::Text> labelB;
    /// A filled image (imageType Filled).
    engine::Ref<engine::ui::Image> levelProgress;

    /// Rewrites the two level numbers.
    void NewRoom();

    void Start() override;
    void Update() override;
};

}  // namespace game
