/*
 * Each frame computes a scroll offset and writes it to the material of the renderer in rend, or
 * else of the one on this object.
 */
#include "game/props/moving/MaterialMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MaterialMover::Update() {
    if (!go) return;
    engine::MeshRenderer* r = rend.Get();
    if (!r) r = gameObject().GetComponent<engine::MeshRenderer>();
    if (!r) return;
    // At the default speed, ten seconds of game time give an offset of 5.
    offset = static_cast<float>(engine::Time::time()) * scrollSpeed;
    r->material()->SetTextureOffset(engine::Material::MAIN_TEX, {offset, 0.0f});
}

}  // namespace game
