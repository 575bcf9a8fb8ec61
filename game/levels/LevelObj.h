#pragma once
// A marker on a piece of furniture: where it starts, ends and where its top is. No behaviour;
// authoring tools and the level checker read it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelObj : public engine::Component {
public:
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    engine::Ref<engine::GameObject> topPoint;
};

}  // namespace game
