/*
 * Rooms are chained by position: ToPos sets a room by its start marker, then EndPointPos gives the
 * spot for the next, so read it after the move. Marker offsets are added as they are, which suits
 * direct children of an unrotated, unscaled root.
 */
#include "game/levels/LevelDef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace game {

namespace {
// An unset marker counts as zero offset, so the room's origin stands in.
glm::vec3 LocalOf(const engine::Ref<engine::GameObject>& marker) {
    return marker ? marker->transform().LocalPosition() : glm::vec3(0.0f);
}
}  // namespace

glm::vec3 LevelDef::SpawnPointPos() const {
    return spawnPoint ? spawnPoint->transform().Position() : transform().Position();
}

glm::vec3 LevelDef::EndPointPos() const {
    return transform().Position() + EndPointLocalPos();
}

glm::vec3 LevelDef::EndPointLocalPos() const {
    return LocalOf(endPoint);
}

glm::vec3 LevelDef::StartPointLocalPos() const {
    return LocalOf(startPoint);
}

void LevelDef::ToPos(const glm::vec3& stickPosition) {
    // Stick x 10 with the start marker at local -2 puts the root at 12.
    transform().SetPosition(stickPosition - StartPointLocalPos());
}

void LevelDef::CreatePointOn() {
    if (spawnPoint) spawnPoint->SetActive(true);
}

void LevelDef::CreatePointOff() {
    if (spawnPoint) spawnPoint->SetActive(false);
}

void LevelDef::AddSaveDot(const engine::TemplateRef& checkpointPrefab) {
    if (checkpoint || !spawnPoint) return;
    const engine::Template* t = checkpointPrefab.Get();
    if (!t) return;
    engine::GameObject* dot = gameObject().world().Instantiate(*t, &spawnPoint->transform());
    if (!dot) return;
    checkpoint = dot;
    const glm::vec3 sp = spawnPoint->transform().LocalPosition();
    // Cancels the spawn point's height and depth: local (4, 1.5, 0) gives (0, -1.5, 0).
    dot->transform().SetLocalPosition({0.0f, -sp.y, -sp.z});
}

void LevelDef::ActivateSimpsonsGreenFence() {
    if (simpsonsGreenFence) simpsonsGreenFence->SetActive(true);
}

}  // namespace game
