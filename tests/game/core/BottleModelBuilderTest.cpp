// The bottle models: every skin of the shipped catalog builds a model of its own height, with its
// body first and its surfaces facing out; every cap shape fits its height; bad content is logged
// and still gives a bottle.

#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleModelBuilder.h"
#include "game/data/BottleEdge.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Bounds;
using engine::GameObject;
using engine::Mesh;
using engine::MeshRenderer;
using game::BottleModel;
using game::BottleModelBuilder;

namespace {

// Reads the catalog through the template library and returns copies: the normal bottles in list
// order, then the premium ones. The front is therefore the first normal bottle, which two tests
// below use as their sample.
std::vector<game::PlayerData> ShippedSkins() {
    const game::PlayersSettings::LoadResult loaded =
        game::PlayersSettings::LoadFrom(engine::TemplateLibrary());
    std::vector<game::PlayerData> all = loaded.value.bottleList;
    all.insert(all.end(), loaded.value.premiumBottleList.begin(), loaded.value.premiumBottleList.end());
    return all;
}

// The box around everything the model draws, in the model root's space (the root sits at the origin).
Bounds DrawnBounds(GameObject& root) {
    Bounds b;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) b.Encapsulate(r->WorldBounds());
    return b;
}

// Six times the enclosed volume: positive when the triangles wind outwards (the renderer culls
// the other side, so a mesh wound inwards would show only its far wall).
double SignedVolume6(const Mesh& m) {
    // Adds dot(a, cross(b, c)), six times the signed volume of the tetrahedron from the origin to
    // a triangle. For a closed mesh the parts outside cancel, so the origin may lie anywhere: a
    // unit cube wound outwards gives 6, wound inwards -6. Doubles keep the cancelling sums from
    // losing small volumes.
    double v = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                         c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

// Triangles whose winding disagrees with their vertices' normals (they would be lit from behind).
int MisWound(const Mesh& m) {
    int bad = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                   &c = m.vertices[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with no area, such as one with two corners at the same point, has no facing
        // to judge.
        if (glm::length(face) < 1e-9f) continue;
        // The three normals are summed, so one of them leaning away on a smooth edge does not
        // count by itself. A face at right angles to the sum counts as bad.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++bad;
    }
    return bad;
}

class BottleModelBuilderTest : public ::testing::Test {
protected:
    engine::World world;
};

// Builds each shipped skin and ties what is drawn to the model's own numbers: total height, neck
// top, body colour, label band and cap shape decide which parts must exist and where they end.
TEST_F(BottleModelBuilderTest, EverySkinStandsOnItsOriginAsTallAsItsModelWithItsBodyFirst) {
    const std::vector<game::PlayerData> skins = ShippedSkins();
    // A fixed count, so a skin that fails to load is noticed; it has to change together with the
    // catalog.
    ASSERT_EQ(skins.size(), 27u);
    for (const game::PlayerData& skin : skins) {
        const BottleModel& model = skin.model;
        SCOPED_TRACE(model.name);
        GameObject* root = BottleModelBuilder::Build(world, model);
        ASSERT_NE(root, nullptr);

        const Bounds b = DrawnBounds(*root);
        EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
        EXPECT_NEAR(b.max.y, model.TotalHeight(), 1e-3f);
        EXPECT_LT(glm::max(b.Extents().x, b.Extents().z), 0.5f);

        // The shards take the first renderer's material: it must be the body's.
        MeshRenderer* first = root->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().name, BottleModelBuilder::BODY_NAME);
        const Bounds body = first->WorldBounds();
        // The body ends at the neck's top; the height left up to TotalHeight is the cap's.
        EXPECT_NEAR(body.max.y, model.NeckTop(), 1e-4f);

        // A body alpha below 1 must bring two things at once: a transparent material, and a liquid
        // to be seen through it. An opaque body has neither.
        const bool seeThrough = model.bodyColor.a < 1.0f;
        EXPECT_EQ(first->sharedMaterial->blend == engine::BlendMode::Transparent, seeThrough);
        EXPECT_EQ(root->transform().Find(BottleModelBuilder::LIQUID_NAME) != nullptr, seeThrough);
        EXPECT_EQ(root->transform().Find(BottleModelBuilder::LABEL_NAME) != nullptr,
                  model.labelBand.y > model.labelBand.x);
        EXPECT_EQ(root->transform().Find(BottleModelBuilder::CAP_NAME) != nullptr,
                  model.capShape != game::ECapShape::None);

        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            SCOPED_TRACE(r->gameObject().name);
            ASSERT_TRUE(r->mesh);
            EXPECT_GT(r->mesh->TriangleCount(), 0u);
            EXPECT_EQ(MisWound(*r->mesh), 0);
            const std::string& part = r->gameObject().name;
            // Label, shine and streak do not enclose a volume, so the signed volume would say
            // nothing; their normals are compared with the direction from the y axis instead. A
            // vertex at (0.2, h, 0) with normal (1, 0, 0) gives 0.2, and one facing the axis gives
            // -0.2.
            if (part == BottleModelBuilder::LABEL_NAME || part == BottleModelBuilder::SHINE_NAME ||
                part == "Streak") {
                // Open surfaces on the body: they face away from the axis everywhere.
                for (const engine::MeshVertex& v : r->mesh->vertices)
                    ASSERT_GT(v.normal.x * v.position.x + v.normal.z * v.position.z, 0.0f);
            } else {
                EXPECT_GT(SignedVolume6(*r->mesh), 0.0);
            }
        }
        world.DestroyImmediate(root);
    }
}

TEST_F(BottleModelBuilderTest, EveryCapShapeFitsWithinItsHeightOnTheNeck) {
    BottleModel model;
    model.name = "Test bottle";
    // Points are (radius, height) from the middle of the base up to the middle of the top: a body
    // of radius 0.16, a neck of 0.07 and a top at 0.8. With the cap height of 0.15 a capped bottle
    // must end at 0.95.
    model.profile = {{0, 0}, {0.16f, 0}, {0.16f, 0.55f}, {0.07f, 0.7f}, {0.07f, 0.8f}, {0, 0.8f}};
    model.capHeight = 0.15f;
    for (const auto& [name, shape] : game::CAP_SHAPES.entries) {
        SCOPED_TRACE(std::string(name));
        model.capShape = shape;
        GameObject* root = BottleModelBuilder::Build(world, model);
        const Bounds b = DrawnBounds(*root);
        EXPECT_NEAR(b.max.y, shape == game::ECapShape::None ? 0.8f : 0.95f, 1e-3f);
        EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
        // A cap that covers the neck stays about as wide as the neck, never as wide as the body.
        if (engine::Transform* cap = root->transform().Find(BottleModelBuilder::CAP_NAME)) {
            const Bounds c = DrawnBounds(cap->gameObject());
            // 0.16 is the body's radius, against 0.07 for the neck, which leaves room for a cap
            // somewhat wider than the neck.
            EXPECT_LT(c.Extents().z, 0.16f);
            EXPECT_GT(c.max.y, 0.8f);
        }
        world.DestroyImmediate(root);
    }
}

TEST_F(BottleModelBuilderTest, PartsTakeTheParentsLayerAndEachModelItsOwnMaterials) {
    GameObject* preview = world.CreateObject("ShopPreview");
    // Set before building: the parts do not exist yet, so Build itself has to hand the layer down
    // to them.
    preview->SetLayer(engine::Layers::UI);
    preview->transform().SetPosition({3, 2, 1});
    const BottleModel model = ShippedSkins().front().model;
    GameObject* a = BottleModelBuilder::Build(world, model, &preview->transform());
    GameObject* b = BottleModelBuilder::Build(world, model, &preview->transform());
    EXPECT_EQ(a->transform().Parent(), &preview->transform());
    EXPECT_EQ(a->transform().Position(), glm::vec3(3, 2, 1));
    for (MeshRenderer* r : a->GetComponentsInChildren<MeshRenderer>())
        EXPECT_EQ(r->gameObject().layer(), engine::Layers::UI) << r->gameObject().name;
    // Equal models share meshes, but a change to one model's colours must not show on the other.
    MeshRenderer* bodyA = a->GetComponentInChildren<MeshRenderer>();
    MeshRenderer* bodyB = b->GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(bodyA->mesh, bodyB->mesh);
    EXPECT_NE(bodyA->sharedMaterial, bodyB->sharedMaterial);
}

TEST_F(BottleModelBuilderTest, TheBodyAndLabelCarryTheSilhouettesEdgeAndTheCapDoesNot) {
    BottleModel model = ShippedSkins().front().model;
    model.outlineColor = {0.1f, 0.0f, 0.2f, 1.0f};  // named by the skin: wins over the derived line
    GameObject* root = BottleModelBuilder::Build(world, model);
    // The edge is worked out here from the model and compared with what the materials hold.
    const game::BottleEdge edge = game::BottleEdge::Of(model);
    EXPECT_EQ(edge.line, model.outlineColor);
    const struct {
        std::string_view part;
        bool edged;
    } parts[] = {{BottleModelBuilder::BODY_NAME, true},
                 {BottleModelBuilder::LABEL_NAME, true},
                 {BottleModelBuilder::CAP_NAME, false}};
    for (const auto& p : parts) {
        engine::Transform* t = root->transform().Find(p.part);
        ASSERT_NE(t, nullptr) << p.part;
        const engine::Material& m = *t->gameObject().GetComponent<MeshRenderer>()->sharedMaterial;
        EXPECT_EQ(m.HasColor(engine::Material::OUTLINE_COLOR), p.edged) << p.part;
        EXPECT_EQ(m.HasColor(engine::Material::RIM_COLOR), p.edged) << p.part;
        if (!p.edged) continue;
        EXPECT_EQ(m.GetColor(engine::Material::OUTLINE_COLOR), edge.line) << p.part;
        EXPECT_EQ(m.GetColor(engine::Material::RIM_COLOR), edge.band) << p.part;
    }
}

TEST_F(BottleModelBuilderTest, ABrokenModelIsLoggedByNameAndStillGivesABottle) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> profile;
        int segments;
        float expectedTop;
    };
    // The first three profiles cannot be used, so a stock bottle 0.86 high takes their place; the
    // coin is just 0.02 high. The last three are mended and keep their own top: 0.7, 0.7 and 0.6.
    const Case cases[] = {
        {"no profile", {}, 32, 0.86f},
        {"a single point", {{0.2f, 0.5f}}, 32, 0.86f},
        {"flat as a coin", {{0, 0.3f}, {0.2f, 0.3f}, {0.2f, 0.32f}, {0, 0.32f}}, 32, 0.86f},
        {"radius too large, open ends", {{0.9f, 0}, {0.9f, 0.6f}, {0.1f, 0.7f}}, 32, 0.7f},
        {"heights going down", {{0, 0}, {0.2f, 0}, {0.2f, 0.6f}, {0.1f, 0.4f}, {0, 0.7f}}, 32, 0.7f},
        {"too few segments", {{0, 0}, {0.2f, 0}, {0.2f, 0.6f}, {0, 0.6f}}, 1, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder per case, so a warning from an earlier case cannot satisfy the check.
        game::test::LogRecorder log;
        BottleModel model;
        model.name = "Odd bottle";
        model.profile = c.profile;
        model.segments = c.segments;
        GameObject* root = BottleModelBuilder::Build(world, model);
        EXPECT_FALSE(log.Find(engine::LogLevel::Warning, {"Odd bottle"}).empty());
        const Bounds b = DrawnBounds(*root);
        EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
        EXPECT_NEAR(b.max.y, c.expectedTop, 1e-4f);
        // The profile with radius 0.9 has to be drawn no wider than 0.5, plus a little for
        // rounding.
        EXPECT_LE(b.Extents().x, 0.5f + 1e-4f);
        world.DestroyImmediate(root);
    }
}

TEST_F(BottleModelBuilderTest, OnlyPremiumSkinsSparkle) {
    game::RegisterGameComponents();
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    // The global is a raw pointer to a local object: it has to be cleared before prefs goes out of
    // scope, and prefs in turn is destroyed before the scratch folder it was opened in.
    engine::Prefs::SetGlobal(prefs.get());
    // The game data is a singleton; resetting it after the new prefs are in place keeps an earlier
    // test's state out.
    game::NSGameData::GameData::ResetForTests();
    for (auto [skin, sparkles] : {std::pair{game::EPlayerType::BottlePremium2, true},
                                  std::pair{game::EPlayerType::BottleDefault, false}}) {
        game::NSGameData::GameData::Instance().SetCurrentPlayer(skin);
        GameObject* root = world.CreateObject("ModelRoot");
        BottleModelBuilder::ShowCurrentSkin(world, root->transform(), nullptr);
        const auto effects = root->GetComponentsInChildren<engine::ParticleSystem>(true);
        EXPECT_EQ(effects.size(), sparkles ? 1u : 0u) << int(skin);
    }
    // Reset first, while the prefs it may still use are there.
    game::NSGameData::GameData::ResetForTests();
    engine::Prefs::SetGlobal(nullptr);
}

}  // namespace
