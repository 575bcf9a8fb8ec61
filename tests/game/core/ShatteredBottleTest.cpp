// The broken bottle: its template lays out real pieces of glass in a bottle's shape, SetMaterial
// reaches every piece, each deactivation shows a fresh random half at their start places, and
// shown pieces burst out, fall and come to rest on what is below.

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreTestSupport.h"
#include "game/core/GlassShard.h"
#include "game/core/ShatteredBottleController.h"

#include <set>

using namespace engine;
using game::ShatteredBottleController;

namespace {

class ShatteredBottleTest : public game::test::CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        root = world->Instantiate("bottles/ShatteredBottle.json");
        ASSERT_NE(root, nullptr);
        controller = root->GetComponent<ShatteredBottleController>();
        ASSERT_NE(controller, nullptr);
    }
    std::vector<GameObject*> Shards() const {
        std::vector<GameObject*> out;
        for (const auto& r : controller->shards) out.push_back(r ? &r->gameObject() : nullptr);
        return out;
    }
    // Glass in flight: on the layer of the furniture, above the Ground floor.
    GameObject* Box(const char* name, glm::vec3 centre, glm::vec3 size, int layer) {
        GameObject* o = world->CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(centre);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    GameObject* root = nullptr;
    ShatteredBottleController* controller = nullptr;
};

// Six times the enclosed volume; positive when the faces wind outwards.
double SignedVolume6(const Mesh& m) {
    double v = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        v += glm::dot(glm::dvec3(m.vertices[m.indices[i]].position),
                      glm::cross(glm::dvec3(m.vertices[m.indices[i + 1]].position),
                                 glm::dvec3(m.vertices[m.indices[i + 2]].position)));
    return v;
}

TEST_F(ShatteredBottleTest, TheTemplateListsEveryPieceOfGlassAtItsPlaceInABottleShape) {
    const auto all = root->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_GE(controller->shards.size(), 24u);
    ASSERT_EQ(controller->shards.size(), all.size());
    ASSERT_EQ(controller->shardsStartPositions.size(), all.size());
    std::set<const GameObject*> distinct;
    Bounds arrangement;
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        MeshRenderer* r = controller->shards[i].Get();
        ASSERT_NE(r, nullptr);
        GameObject& shard = r->gameObject();
        distinct.insert(&shard);
        EXPECT_EQ(shard.transform().Parent(), &root->transform());
        EXPECT_EQ(shard.transform().LocalPosition(), controller->shardsStartPositions[i]);
        EXPECT_EQ(shard.layer(), Layers::DEFAULT);
        ASSERT_TRUE(r->mesh);
        EXPECT_GT(SignedVolume6(*r->mesh), 0.0);
        auto* hull = shard.GetComponent<ConvexHullCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_GE(hull->points().size(), 6u);
        auto* body = shard.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity());
        EXPECT_LT(body->mass(), 0.2f);
        arrangement.Encapsulate(r->WorldBounds());
    }
    EXPECT_EQ(distinct.size(), all.size());
    // About one unit tall from the base half a unit below the root, about as wide as a bottle.
    EXPECT_NEAR(arrangement.min.y, -0.5f, 0.03f);
    EXPECT_GT(arrangement.max.y, 0.3f);
    EXPECT_LT(arrangement.max.y, 0.5f);
    EXPECT_NEAR(arrangement.Extents().x, 0.165f, 0.02f);
    EXPECT_NEAR(arrangement.Extents().z, 0.165f, 0.02f);
}

TEST_F(ShatteredBottleTest, SetMaterialReachesEveryShardShownOrNot) {
    root->SetActive(false);  // a random half is now hidden
    auto glass = Material::Create();
    glass->SetColor({0.2f, 0.8f, 0.4f, 0.7f});
    controller->SetMaterial(glass);
    for (GameObject* shard : Shards()) EXPECT_EQ(shard->GetComponent<MeshRenderer>()->sharedMaterial, glass);
}

TEST_F(ShatteredBottleTest, EachDeactivationShowsAFreshRandomHalfAtTheStartPlaces) {
    Random::InitState(77);
    const std::vector<GameObject*> shards = Shards();
    std::vector<int> shown(shards.size(), 0);
    std::set<std::vector<bool>> patterns;
    constexpr int RESETS = 200;
    for (int n = 0; n < RESETS; ++n) {
        root->SetActive(true);
        // The pieces flew off and turned.
        for (GameObject* s : shards) {
            s->transform().SetLocalPosition(s->transform().LocalPosition() + glm::vec3(0.3f, -1.0f, 0.2f));
            s->transform().SetLocalEulerAngles({30, 60, 90});
        }
        root->SetActive(false);
        std::vector<bool> pattern;
        for (size_t i = 0; i < shards.size(); ++i) {
            pattern.push_back(shards[i]->activeSelf());
            shown[i] += shards[i]->activeSelf() ? 1 : 0;
            ASSERT_EQ(shards[i]->transform().LocalPosition(), controller->shardsStartPositions[i]);
            ASSERT_NEAR(std::abs(glm::dot(shards[i]->transform().LocalRotation(), glm::quat(1, 0, 0, 0))),
                        1.0f, 1e-6f);
        }
        patterns.insert(pattern);
    }
    int total = 0;
    for (size_t i = 0; i < shards.size(); ++i) {
        EXPECT_GT(shown[i], RESETS / 4) << "shard " << i;
        EXPECT_LT(shown[i], RESETS * 3 / 4) << "shard " << i;
        total += shown[i];
    }
    EXPECT_NEAR(double(total) / double(RESETS * shards.size()), 0.5, 0.03);
    EXPECT_GT(patterns.size(), size_t(RESETS * 9 / 10));
}

TEST_F(ShatteredBottleTest, ShownPiecesBurstOutThenComeToRestOnTheTopAndTheFloor) {
    Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, Layers::GROUND);
    Box("Table", {0, 0.5f, 0}, {1.2f, 1.0f, 1.0f}, Layers::DEFAULT);
    // Several breaks, each with its own half of the pieces and its own throw: thin glass must
    // never fall through what it lands on.
    for (uint64_t seed : {1, 13, 18, 24, 77}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        root->SetActive(false);
        // Broken where a bottle stood on the table: centre half a unit above its top.
        root->transform().SetPosition({0, 1.5f, 0});
        root->SetActive(true);
        std::vector<Rigidbody*> bodies = root->GetComponentsInChildren<Rigidbody>();
        ASSERT_GE(bodies.size(), 8u);
        auto spread = [&] {
            double sum = 0.0;
            for (Rigidbody* b : bodies)
                sum += glm::length(glm::vec2(b->transform().Position().x, b->transform().Position().z));
            return sum / double(bodies.size());
        };
        const double before = spread();
        std::vector<float> start, peak;
        for (Rigidbody* b : bodies) start.push_back(b->transform().Position().y);
        peak = start;
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            for (size_t k = 0; k < bodies.size(); ++k)
                peak[k] = std::max(peak[k], bodies[k]->transform().Position().y);
        }
        EXPECT_GT(spread(), before + 0.1) << "the pieces fly apart";
        size_t rose = 0;
        for (size_t k = 0; k < bodies.size(); ++k) rose += peak[k] > start[k] + 0.03f ? 1 : 0;
        EXPECT_GE(rose * 2, bodies.size()) << "and up before they fall";

        Frames(5 * 60);
        for (Rigidbody* b : bodies) {
            SCOPED_TRACE(b->gameObject().name);
            const glm::vec3 p = b->transform().Position();
            EXPECT_LT(glm::length(b->velocity()), 0.2f);
            // On the table top or on the floor around it, not far away.
            const bool onTable = std::abs(p.x) < 0.65f && std::abs(p.z) < 0.55f;
            EXPECT_TRUE(onTable ? p.y > 0.95f && p.y < 1.1f : p.y > -0.05f && p.y < 0.15f)
                << p.x << " " << p.y << " " << p.z;
            EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 3.0f);
        }
    }
}

TEST_F(ShatteredBottleTest, AShardWithMismatchedOutlinesIsLoggedAndDrawsNothing) {
    game::test::LogRecorder log;
    GameObject* o = world->CreateObject("OddShard");
    auto* r = o->AddComponent<MeshRenderer>();
    o->SetActive(false);
    auto* shard = o->AddComponent<game::GlassShard>();
    shard->outer = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}};
    shard->inner = {{0, 0, 0.01f}, {0.1f, 0, 0.01f}};
    o->SetActive(true);
    EXPECT_FALSE(r->mesh);
    EXPECT_FALSE(log.Find(LogLevel::Error, {"OddShard", "3", "2"}).empty());
}

}  // namespace
