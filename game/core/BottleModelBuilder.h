#pragma once
// Builds a bottle skin's visible model from its BottleModel: the lathed body, the liquid seen
// through a see-through body, the label band and the cap, each a child object with its own
// MeshRenderer and material.
//
// The model stands on its root's origin with y up and is as tall as BottleModel::TotalHeight()
// (about one unit). The root's children, in order:
//   Body     the body's shell (a see-through body also shows its inner wall); always first,
//            so the first MeshRenderer found below the root is the body's (the shards copy it)
//   Liquid   only for a see-through body: what the bottle holds, up to its shoulder
//   Label    only when the label band has a height: a thin ring just outside the body
//   Shine    glass and see-through plastic only: soft highlight streaks down the front
//   Cap      only when the cap shape is not None; its parts are children of it
// How the body takes the light follows the finish: plastic (soft highlights), glass (sharp
// highlights, bright edges), metal (bright, banded reflections), glow (lit from within).
//
// Main thread only; any frame phase. Meshes are shared between models built from equal values.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

struct BottleModel;

class BottleModelBuilder {
public:
    static constexpr std::string_view ROOT_NAME = "BottleModel";
    static constexpr std::string_view BODY_NAME = "Body";
    static constexpr std::string_view LIQUID_NAME = "Liquid";
    static constexpr std::string_view LABEL_NAME = "Label";
    static constexpr std::string_view SHINE_NAME = "Shine";
    static constexpr std::string_view CAP_NAME = "Cap";
    /// Added to a premium skin's model: sparkles while the bottle flies.
    static constexpr std::string_view PREMIUM_SPARKLE = "bottles/PremiumSparkle.json";

    /// Builds the model as a new object under parent (at its origin, unrotated, unscaled), or at
    /// the top level of the active scene when parent is null. Every object built takes the
    /// parent's layer (so a model built under a UI-layer preview stays on the UI layer). A model
    /// outside its limits (see BottleModel) is logged with its name and built from the nearest
    /// valid values; one without a usable profile gets a plain bottle shape. Returns the root.
    static engine::GameObject* Build(engine::World& world, const BottleModel& model,
                                     engine::Transform* parent = nullptr);

    /// Replaces the children of modelRoot with the current skin's model (its template, or one
    /// built from its description) and gives the shards (when given) the body's own material, so
    /// they look like this bottle. Keeps the old model when the skin is not in the catalog.
    static void ShowCurrentSkin(engine::World& world, engine::Transform& modelRoot,
                                engine::GameObject* shards);
};

}  // namespace game
