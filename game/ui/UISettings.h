#pragma once
// The screen table of a scene: the HUD's template and one row per screen type. Lookups take the
// first row of a type.

#include "engine/core/Component.h"
#include "game/ui/UIData.h"

#include <vector>

namespace game {

class UISettings : public engine::Component {
public:
    /// The in-game HUD (a UIScreen that is never stacked).
    engine::TemplateRef hudPrefab;
    std::vector<UIData> screensPrefabs;

    /// The first row of a type; nullptr when there is none.
    const UIData* Find(EUIType type) const {
        for (const UIData& row : screensPrefabs)
            if (row.screenType == type) return &row;
        return nullptr;
    }
};

}  // namespace game
