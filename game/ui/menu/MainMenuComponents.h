#pragma once
// Registers the main menu's components for templates: UiScreenMain, SettingsBack, UIMap,
// UILevelButton and UIBottle. Call once after game::RegisterGameComponents() (idempotent).

namespace game {

void RegisterMainMenuComponents();

}  // namespace game
