// The components of the props family: the sounds of what the bottle hits.

#include "game/props/PropsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterCollisionSounds() {
    [[maybe_unused]] auto& r = engine::ComponentRegistry::Get();
}

}  // namespace game
