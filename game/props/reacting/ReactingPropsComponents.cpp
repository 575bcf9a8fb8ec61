// The components of the props family: bouncers, animation reactions and figures, rotators, the fan, droppers.

#include "game/props/PropsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterReactingProps() {
    [[maybe_unused]] auto& r = engine::ComponentRegistry::Get();
}

}  // namespace game
