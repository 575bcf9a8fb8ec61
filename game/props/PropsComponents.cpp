/*
 * Registers the prop components by calling each family's own registration function in turn.
 */
#include "game/props/PropsComponents.h"

namespace game {

void RegisterPropsComponents() {
    RegisterMovingProps();
    RegisterOpeningProps();
    RegisterReactingProps();
    RegisterCollisionSounds();
    RegisterDressingProps();
}

}  // namespace game
