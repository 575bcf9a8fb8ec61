#pragma once
// The bottle models of the shop: a catalog entry's model copied under a preview's root, on the
// UI layer (so only the shop's preview cameras draw it), and its colours put out to a black
// silhouette and back.

#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
class World;
}  // namespace engine

namespace game {

struct PlayerData;

class ShopBottleModel {
public:
    /// A copy of the entry's model (its template, or one built from its description) as a child
    /// of parent at local position zero, moved with all its children to the UI layer. nullptr
    /// when the template cannot be loaded (logged by the template library).
    static engine::GameObject* Create(engine::World& world, const PlayerData& entry,
                                      engine::Transform& parent);
    /// Puts the object and everything below it on a layer.
    static void MoveToLayer(engine::GameObject& object, int layer);

    /// The model's own materials (each renderer's copy, so changes stay on this model) with the
    /// colours they were made with.
    struct OwnMaterials {
        struct Entry {
            engine::Ref<engine::MeshRenderer> renderer;
            glm::vec4 color{1.0f};
            /// Black when the material had no glow of its own.
            glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
            /// The silhouette's line and band (alpha 0 when the material has none).
            glm::vec4 outline{0.0f}, rim{0.0f};
        };
        std::vector<Entry> entries;

        bool Empty() const { return entries.empty(); }
        /// lit: the model's own colours; otherwise black (0, 0, 0, 1) without glow or edge.
        void SetLit(bool lit) const;
    };
    /// Takes every renderer's own material below the model.
    static OwnMaterials TakeOwnMaterials(engine::GameObject& model);
};

}  // namespace game
