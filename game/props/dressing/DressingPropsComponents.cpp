// The components of the props family: shelves and lamps.

#include "game/props/PropsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterDressingProps() {
    [[maybe_unused]] auto& r = engine::ComponentRegistry::Get();
}

}  // namespace game
