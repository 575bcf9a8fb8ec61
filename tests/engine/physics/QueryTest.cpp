// Raycasts and overlap queries.
#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Runs raycasts and overlap queries against one fixed scene. SetUp stacks a floor, a crate and a
// trigger zone along x = 0 and places a kinematic cart with two child colliders near x = 5. The
// tests vary direction, length, layer mask and trigger handling and compare the colliders
// returned. None of them steps the world, so queries have to see the objects as they stand when
// called.
class QueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        floor = Floor()->GetComponent<BoxCollider>();
        floor->gameObject().SetLayer(Layers::GROUND);
        // Solid surfaces along x = 0, from the top: the zone spans y 3.5 to 2.5, the crate 1.5 to
        // 0.5, and the floor starts at 0.
        crate = Box("Crate", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f})->GetComponent<BoxCollider>();
        GameObject* zoneObject = Box("Zone", {0.0f, 3.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
        zone = zoneObject->GetComponent<BoxCollider>();
        zone->SetTrigger(true);
        GameObject* cart = world->CreateObject("Cart");
        cart->transform().SetPosition({5.0f, 1.0f, 0.0f});
        cart->AddComponent<Rigidbody>()->SetKinematic(true);
        // The wheel has no Rigidbody of its own and belongs to the cart's body; its top is at 0.5
        // + 0.2 = 0.7.
        wheel = Box("Wheel", {5.5f, 0.5f, 0.0f}, {0.4f, 0.4f, 0.4f}, 0.0f, &cart->transform())
                    ->GetComponent<BoxCollider>();
        Box("Seat", {4.5f, 1.5f, 0.0f}, {0.4f, 0.4f, 0.4f}, 0.0f, &cart->transform());
    }
    BoxCollider* floor = nullptr;
    BoxCollider* crate = nullptr;
    BoxCollider* zone = nullptr;
    BoxCollider* wheel = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come back in world units, 10
    // - 1.5 = 8.5, not in multiples of the direction.
    ASSERT_TRUE(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, crate);  // the trigger above it is ignored
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    ASSERT_TRUE(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, INFINITY,
                                 PhysicsWorld::ALL_LAYERS, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, zone);
    ASSERT_TRUE(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, INFINITY,
                                 Layers::Bit(Layers::GROUND)));
    EXPECT_EQ(hit.collider, floor);
    // The nearest solid surface is 8.5 away, beyond the limit of 5.
    EXPECT_FALSE(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 5.0f));
    // A zero direction is answered with no hit.
    EXPECT_FALSE(physics->Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, hit));

    // A compound body's child is named, with its body.
    ASSERT_TRUE(physics->Raycast({5.5f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, wheel);
    EXPECT_EQ(hit.rigidbody, wheel->attachedRigidbody());
    EXPECT_NEAR(hit.point.y, 0.7f, 1e-4f);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    const auto hits = physics->RaycastAll({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, INFINITY,
                                          PhysicsWorld::ALL_LAYERS, QueryTriggers::Collide);
    std::vector<Collider*> order;
    for (auto& h : hits) order.push_back(h.collider);
    EXPECT_EQ(order, (std::vector<Collider*>{zone, crate, floor}));
}

TEST_F(QueryTest, OverlapsListWhatTheVolumeTouches) {
    // The sphere spans y -0.4 to 0.8, so it reaches both the floor's top at 0 and the crate's
    // underside at 0.5. The comparison also fixes the order of the results.
    EXPECT_EQ(physics->OverlapSphere({0.0f, 0.2f, 0.0f}, 0.6f), (std::vector<Collider*>{floor, crate}));
    EXPECT_EQ(physics->OverlapSphere({0.0f, 0.2f, 0.0f}, 0.6f, ~Layers::Bit(Layers::GROUND)),
              (std::vector<Collider*>{crate}));
    // This volume is centred on the zone's lower face at 2.5 and stays clear of the crate's top at
    // 1.5. The zone is a trigger, so it is listed only when triggers are asked for.
    EXPECT_EQ(physics->OverlapBox({0.0f, 2.5f, 0.0f}, {0.5f, 0.2f, 0.5f}, glm::quat(1, 0, 0, 0)),
              (std::vector<Collider*>{}));
    EXPECT_EQ(physics->OverlapBox({0.0f, 2.5f, 0.0f}, {0.5f, 0.2f, 0.5f}, glm::quat(1, 0, 0, 0),
                                  PhysicsWorld::ALL_LAYERS, QueryTriggers::Collide),
              (std::vector<Collider*>{zone}));
    EXPECT_EQ(physics->OverlapSphere({5.5f, 0.5f, 0.0f}, 0.1f), (std::vector<Collider*>{wheel}));
    // A collider added since the last step is already seen; a disabled one is not.
    auto* late = Box("Late", {10.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f})->GetComponent<BoxCollider>();
    // No step runs between creating the box and this query, nor between disabling it and the next
    // one.
    EXPECT_EQ(physics->OverlapSphere({10.0f, 1.0f, 0.0f}, 0.1f), (std::vector<Collider*>{late}));
    late->SetEnabled(false);
    EXPECT_TRUE(physics->OverlapSphere({10.0f, 1.0f, 0.0f}, 0.1f).empty());
}

}  // namespace
