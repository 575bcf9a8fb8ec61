#pragma once
// The loading bar of the loading scene: a fill image and a text, set in the scene. It has no
// behaviour of its own (the start-up steps' progress is not shown; the bar's look is animated
// by the template).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ProgressFill : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::Text> loadingText;
};

}  // namespace game
