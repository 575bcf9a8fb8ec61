#pragma once
// A rectangle that shows a 3D preview: the renderer draws what camera (an object with a preview
// camera, seeing the UI layer) sees into the widget's rectangle, in the UI's drawing order
// (widgets drawn later cover it). The UI itself draws nothing here.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {

class PreviewImage : public Component {
public:
    Ref<GameObject> camera;
};

}  // namespace engine::ui
