#pragma once
// Registration of the saved-data and catalog types with the template system.

namespace game {

/// Registers GameSettings, the enumerations of the bottle catalog (EPlayerType,
/// EPlayerGroupType, ECapShape, EBottleFinish) and RoomType with engine::ComponentRegistry
/// (idempotent).
void RegisterDataComponents();

}  // namespace game
