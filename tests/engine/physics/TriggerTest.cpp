// Trigger volumes on static, kinematic and moving bodies.
#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class TriggerTest : public PhysicsFixture {
protected:
    GameObject* Zone(const glm::vec3& position, Transform* parent = nullptr) {
        GameObject* zone = Box("Zone", position, {2.0f, 1.0f, 2.0f}, 0.0f, parent);
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        return zone;
    }
};

TEST_F(TriggerTest, BoxFallingThroughAStaticTriggerEntersAndExitsOnce) {
    GameObject* zone = Zone({0.0f, 3.0f, 0.0f});
    GameObject* box = Box("Box", {0.0f, 6.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* boxLog = box->AddComponent<ContactLog>();

    Steps(80);

    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay"), 0);
    EXPECT_EQ(boxLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(boxLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->First("TriggerEnter")->other, "Box");
    EXPECT_EQ(boxLog->Count("CollisionEnter"), 0);  // a trigger never touches
    // Enter, stays, then exit, in that order.
    EXPECT_EQ(zoneLog->entries.front().kind, "TriggerEnter");
    EXPECT_EQ(zoneLog->entries.back().kind, "TriggerExit");
    // The fall is not slowed by it.
    EXPECT_LT(box->transform().Position().y, -6.0f);
}

TEST_F(TriggerTest, TriggerCarriedByAFallingBodyMeetsStaticTriggersAndSolids) {
    // Like the player's finish trigger: a trigger child of a dynamic body.
    Floor();
    GameObject* finish = Zone({0.0f, 3.0f, 0.0f});
    finish->name = "FinishBox";
    GameObject* bottle = Box("Bottle", {0.0f, 6.0f, 0.0f}, {0.35f, 1.0f, 0.35f}, 1.0f);
    // It pokes out under the bottle, so it still overlaps the floor once the bottle stands.
    GameObject* sensor = Box("Sensor", {0.0f, 5.5f, 0.0f}, {0.3f, 0.3f, 0.3f}, 0.0f, &bottle->transform());
    sensor->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    auto* bottleLog = bottle->AddComponent<ContactLog>();
    auto* finishLog = finish->AddComponent<ContactLog>();

    Steps(150);

    // The sensor never reports its own body; it crosses the finish box and then meets the floor.
    std::vector<std::string> enters;
    for (auto& e : sensorLog->entries)
        if (e.kind == "TriggerEnter") enters.push_back(e.other);
    EXPECT_EQ(enters, (std::vector<std::string>{"FinishBox", "Floor"}));
    EXPECT_EQ(sensorLog->Count("TriggerExit"), 1);
    // The finish box meets the sensor (it pokes out below) and then the bottle's solid collider;
    // the bottle's object hears of both of its colliders' triggers.
    std::vector<std::string> finishEnters;
    for (auto& e : finishLog->entries)
        if (e.kind == "TriggerEnter") finishEnters.push_back(e.other);
    EXPECT_EQ(finishEnters, (std::vector<std::string>{"Sensor", "Bottle"}));
    EXPECT_EQ(bottleLog->Count("TriggerEnter"), 3);
    EXPECT_EQ(bottleLog->Count("CollisionEnter"), 1);
}

TEST_F(TriggerTest, KinematicTriggerMovedOntoASleepingBoxEntersIt) {
    Floor();
    GameObject* box = Box("Box", {0.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Steps(200);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    GameObject* zone = Zone({-5.0f, 0.45f, 0.0f});  // dips into the floor
    auto* body = zone->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    for (int i = 1; i <= 100; ++i) {
        body->MovePosition({-5.0f + 0.1f * float(i), 0.45f, 0.0f});
        Steps(1);
    }
    std::vector<std::string> order;
    for (auto& e : zoneLog->entries)
        if (e.kind != "TriggerStay") order.push_back(e.kind + ":" + e.other);
    // The floor is touched from the start; the box is entered on the way and left behind.
    EXPECT_EQ(order, (std::vector<std::string>{"TriggerEnter:Floor", "TriggerEnter:Box", "TriggerExit:Box"}));
}

}  // namespace
