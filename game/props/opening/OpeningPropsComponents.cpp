// The components of the props family: doors, cabinets, drawers, the falling table, water, the sink light, the
// toaster, the microwave, the washing machine, the toilet.

#include "game/props/PropsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterOpeningProps() {
    [[maybe_unused]] auto& r = engine::ComponentRegistry::Get();
}

}  // namespace game
