#pragma once
// Registration of the saved-data and catalog types with the template system.

namespace game {

/// Registers GameSettings and the enumerations of the bottle catalog (EPlayerType,
/// EPlayerGroupType, ECapShape, EBottleFinish) with engine::ComponentRegistry (idempotent).
void RegisterDataComponents();

}  // namespace game
