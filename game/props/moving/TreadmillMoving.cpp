/*
 * Adds speed times frame time to the material's current offset, so a belt that stops and restarts
 * continues from where it stood.
 */
#include "game/props/moving/TreadmillMoving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TreadmillMoving::Awake() {
    if (auto* r = gameObject().GetComponent<engine::MeshRenderer>()) m = r->material();
}

void TreadmillMoving::Update() {
    if (!moving || !m) return;
    m->SetMainTextureOffset(m->mainTextureOffset() + glm::vec2(0.0f, BELT_SPEED * engine::Time::deltaTime()));
}

}  // namespace game
