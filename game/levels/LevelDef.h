#pragma once
// A room: the component on the root of every room template. The level builder lays rooms end to
// end along +x by their start and end markers; the spawn point is where a level starts in this
// room and the room's default revive point, the save points further revive points inside it.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/data/RoomType.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class LevelDef : public engine::Component {
public:
    // ---- Template values ----
    /// Where the room attaches to the previous room's end. Required.
    engine::Ref<engine::GameObject> startPoint;
    /// Where the next room attaches; only its local position (relative to the root) is used. Required.
    engine::Ref<engine::GameObject> endPoint;
    /// Where the bottle stands when a level starts here; may be empty except in a first room.
    engine::Ref<engine::GameObject> spawnPoint;
    /// Revive points inside the room, in increasing x; may be empty.
    std::vector<engine::Ref<engine::GameObject>> savePoints;
    /// The checkpoint marker created at the spawn point (AddSaveDot); empty until then.
    engine::Ref<engine::GameObject> checkpoint;
    /// Only such rooms are chosen for a revive.
    bool canBeSpawnRoom = false;
    RoomType roomType = RoomType::Bethroom;
    bool simpsonsHasGreen = false;
    /// Inactive until ActivateSimpsonsGreenFence.
    engine::Ref<engine::GameObject> simpsonsGreenFence;

    /// World position of spawnPoint; the room's own position when it has none.
    glm::vec3 SpawnPointPos() const;
    /// The room's world position + endPoint's local position.
    glm::vec3 EndPointPos() const;
    glm::vec3 EndPointLocalPos() const;
    glm::vec3 StartPointLocalPos() const;

    /// Moves the room so that its startPoint lands on stickPosition (world units).
    void ToPos(const glm::vec3& stickPosition);
    /// Show / hide the spawnPoint object; nothing without one.
    void CreatePointOn();
    void CreatePointOff();
    /// Creates the checkpoint marker under spawnPoint, standing on the room's base line at the
    /// spawn point's x. Nothing when there is already one, no spawn point or no template.
    void AddSaveDot(const engine::TemplateRef& checkpointPrefab);
    void ActivateSimpsonsGreenFence();
};

}  // namespace game
