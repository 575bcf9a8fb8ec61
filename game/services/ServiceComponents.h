#pragma once
// Registration of the platform-service components: the ads controller and its start-up steps,
// the loading bar, the notification clean-up and the sound silencer.

namespace game {

/// Registers them with the component registry (idempotent; call after the engine's types).
void RegisterServiceComponents();

}  // namespace game
