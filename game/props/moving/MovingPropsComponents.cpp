// The components of the props family: sliders, the vacuum cleaner, the tilting plank, rides, the cup, the
// drill, scrolling and flickering surfaces, pedals.

#include "game/props/PropsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterMovingProps() {
    [[maybe_unused]] auto& r = engine::ComponentRegistry::Get();
}

}  // namespace game
