#pragma once
// Registration of the level builder's, the rooms' and the tutorial triggers' components.

namespace game {

/// Registers every component of the levels (the builder, room definitions, save points, bonus
/// coins, titles, tutorial triggers) for templates (idempotent).
void RegisterLevelComponents();

}  // namespace game
