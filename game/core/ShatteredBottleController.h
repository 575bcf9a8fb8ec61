#pragma once
// The broken bottle: a set of glass shards laid out in the shape of a bottle. The bottle shows it
// in its own place when it breaks, gives it the look of the current skin through SetMaterial,
// and deactivates it when the bottle is placed again; each deactivation lays the shards out afresh
// with a random half of them shown, so no two breaks look the same.
//
// Both lists are filled when the template is made (tools/shards writes them) and only read here.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class ShatteredBottleController : public engine::Component {
public:
    /// The renderer of every piece of glass, each on its own object directly below this one.
    std::vector<engine::Ref<engine::MeshRenderer>> shards;
    /// Each shard's local position in the unbroken arrangement, in the order of `shards`.
    std::vector<glm::vec3> shardsStartPositions;

    /// Every shard's renderer draws with this material from now on (all share it). A null
    /// material is refused with an assertion and ignored.
    void SetMaterial(const std::shared_ptr<engine::Material>& material);

    /// For each shard in list order: shown when a draw of engine::Random::Value() is above 0.5,
    /// put back at its start position, unrotated. Runs whenever this object is deactivated. A
    /// shard without a start position (a template whose lists differ in length) keeps its position.
    void ResetPositions();

    void Awake() override;
    void OnDisable() override;
};

}  // namespace game
