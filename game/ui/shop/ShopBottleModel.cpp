/*
 * Makes the shop's copies of bottle models and switches their colours between lit and black.
 * TakeOwnMaterials records the colours found at that moment and SetLit writes from that record, so
 * it has to be taken before the model is first blackened; otherwise black would be stored as the
 * lit look.
 */
#include "game/ui/shop/ShopBottleModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BottleModelBuilder.h"
#include "game/data/PlayerData.h"

#include <utility>

namespace game {

engine::GameObject* ShopBottleModel::Create(engine::World& world, const PlayerData& entry,
                                            engine::Transform& parent) {
    // A template path wins; the description is used only when the path is empty.
    engine::GameObject* model = !entry.bottlePrefab.empty()
                                    ? world.Instantiate(entry.bottlePrefab, &parent)
                                    : BottleModelBuilder::Build(world, entry.model, &parent);
    if (!model) return nullptr;
    model->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    MoveToLayer(*model, engine::Layers::UI);
    return model;
}

void ShopBottleModel::MoveToLayer(engine::GameObject& object, int layer) {
    // The layer is set object by object, so children added to the model later need their own call.
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().Children()) MoveToLayer(child->gameObject(), layer);
}

ShopBottleModel::OwnMaterials ShopBottleModel::TakeOwnMaterials(engine::GameObject& model) {
    OwnMaterials out;
    for (engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::Material* own = renderer->material();
        const bool glows = own->HasColor(engine::Material::EMISSION_COLOR);
        auto edge = [&](const char* property) {
            return own->HasColor(property) ? own->GetColor(property) : glm::vec4(0.0f);
        };
        out.entries.push_back(
            {renderer, own->color(),
             glows ? own->GetColor(engine::Material::EMISSION_COLOR) : glm::vec4(0, 0, 0, 1),
             edge(engine::Material::OUTLINE_COLOR), edge(engine::Material::RIM_COLOR)});
    }
    return out;
}

// Edge colours recorded with alpha 0 are skipped in both states. An outline of (1, 0.5, 0, 0.8)
// becomes (1, 0.5, 0, 0) when unlit and gets its 0.8 back when lit. Renderers that no longer exist
// are passed over.
void ShopBottleModel::OwnMaterials::SetLit(bool lit) const {
    for (const Entry& e : entries) {
        engine::MeshRenderer* renderer = e.renderer.Get();
        if (!renderer) continue;
        engine::Material* own = renderer->material();
        own->SetColor(lit ? e.color : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        own->SetColor(engine::Material::EMISSION_COLOR, lit ? e.emission : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        // A locked skin is a plain black shape: its edge would give its colours away.
        for (auto [property, colour] : {std::pair{engine::Material::OUTLINE_COLOR, e.outline},
                                        std::pair{engine::Material::RIM_COLOR, e.rim}})
            if (colour.a > 0.0f) own->SetColor(property, lit ? colour : glm::vec4(glm::vec3(colour), 0.0f));
    }
}

}  // namespace game
