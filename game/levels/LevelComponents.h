#pragma once
// Registration of the level builder's, the session's, the camera's and the tutorial's components.

namespace game {

/// Registers every component of the levels, the session loop, the camera rig, the bonus coins,
/// the titles and the tutorial for templates (and the RoomType enumeration). Call once at start.
void RegisterLevelAndSessionComponents();

}  // namespace game
