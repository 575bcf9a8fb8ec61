#pragma once
// Placed in a room template: when the room copy is created, asks its room to create the
// checkpoint marker at the spawn point (with the level builder's marker template).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class LevelDef;

class SaveDotConstructor : public engine::Component {
public:
    engine::Ref<LevelDef> _level;
    bool showSaveDot = false;

    void Awake() override;
};

}  // namespace game
