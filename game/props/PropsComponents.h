#pragma once
// Registration of the interactive props' components for templates.

namespace game {

/// Registers every prop component (idempotent): the movers, the opening furniture and appliances,
/// the reacting props and figures, the collision sounds and the room dressing.
void RegisterPropsComponents();

// One per family, each in its own folder.
void RegisterMovingProps();
void RegisterOpeningProps();
void RegisterReactingProps();
void RegisterCollisionSounds();
void RegisterDressingProps();

}  // namespace game
