/*
 * Lays out glass shards and dresses them in one shared material. The layout runs on deactivation,
 * so the set is already arranged when it is next activated. Shards and start positions are matched
 * by index.
 */
#include "game/core/ShatteredBottleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

#include <cassert>

namespace game {

void ShatteredBottleController::Awake() {
    if (shards.size() != shardsStartPositions.size())
        engine::Log::Error("ShatteredBottleController on '{}': {} shards but {} start positions",
                           gameObject().name, shards.size(), shardsStartPositions.size());
}

void ShatteredBottleController::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    assert(material && "ShatteredBottleController::SetMaterial needs a material");
    if (!material) return;
    for (const auto& shard : shards)
        if (engine::MeshRenderer* r = shard.Get()) r->sharedMaterial = material;
}

void ShatteredBottleController::ResetPositions() {
    for (size_t i = 0; i < shards.size(); ++i) {
        // Drawn before the null check, so an empty slot still uses up one draw and the number of
        // draws equals the list length.
        const bool shown = engine::Random::Value() > 0.5f;
        engine::MeshRenderer* r = shards[i].Get();
        if (!r) continue;
        engine::GameObject& shard = r->gameObject();
        shard.SetActive(shown);
        if (i < shardsStartPositions.size()) shard.transform().SetLocalPosition(shardsStartPositions[i]);
        // glm::quat takes w first, so this is the identity rotation.
        shard.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void ShatteredBottleController::OnDisable() {
    // Being destroyed also disables: the shards go with this object, so there is nothing to lay out.
    if (IsBeingDestroyed()) return;
    ResetPositions();
}

}  // namespace game
