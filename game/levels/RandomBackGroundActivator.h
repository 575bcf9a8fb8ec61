#pragma once
// The view behind the far levels: once the player has gone past as many levels as there are
// prepared rooms, each enabling shows one of its backgrounds, drawn from the level's random
// stream; before that, none.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class RandomBackGroundActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> backGrounds;

    /// Whether a level at `progressLevel` shows a background with `roomCount` prepared rooms.
    static bool ShowsBackground(int roomCount, int progressLevel) { return roomCount < progressLevel; }

    void OnEnable() override;
};

}  // namespace game
