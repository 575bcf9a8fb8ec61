#pragma once
// The game's icons, drawn in code: "coin" (in colour), "lock", "play", "gear", "sound_on",
// "sound_off", "vibration", "video", "gift", "cart", "map_pin", "back", "close", "check". All but
// the coin are white and take their colour from the widget. Screens name them as sprites.

namespace game {

/// Registers the icons with engine::ui::SpriteLibrary. Call once at start-up, before any screen
/// is loaded (again is harmless).
void RegisterGameSprites();

}  // namespace game
