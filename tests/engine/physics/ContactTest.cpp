// Contacts: normals as the receiver sees them, began/stay/ended, and who receives them.
#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Drops, pushes and launches bodies into floors and walls and checks the collision hooks their
// objects receive. ContactLog components record the calls, and the tests then read back counts,
// normals, velocities and colliders. The last two tests change the world from inside a hook,
// through Breaker, to fix which side is still told and whether an exit follows.
class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, BoxDroppedOnFloorLandsAt90DegreesOnceAndComesToRest) {
    GameObject* floor = Floor();
    // The bottom face starts at 2 - 0.5 = 1.5, so the impact speed is sqrt(2 * 9.81 * 1.5), about
    // 5.42.
    GameObject* box = Box("Box", {0.0f, 2.0f, 0.0f}, {0.35f, 1.0f, 0.35f}, 1.0f);
    auto* boxLog = box->AddComponent<ContactLog>();
    auto* floorLog = floor->AddComponent<ContactLog>();

    Steps(300);

    ASSERT_EQ(boxLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
    const auto* enter = boxLog->First("CollisionEnter");
    EXPECT_EQ(enter->other, "Floor");
    // The floor is a bare collider without a Rigidbody, so there is no other body to report.
    EXPECT_EQ(enter->otherBody, nullptr);
    ASSERT_FALSE(enter->contacts.empty());
    EXPECT_NEAR(NormalAngle(enter->contacts[0].normal), 90.0f, 0.01f);
    // Falling from 2 units, it hit the floor at about 5.4 units/s; the floor is still.
    EXPECT_NEAR(enter->relativeVelocity.y, 5.4f, 0.5f);

    // The same contact seen from the floor: normal and relative velocity are both reversed, so the
    // angle is -90 and y is negative.
    const auto* floorEnter = floorLog->First("CollisionEnter");
    ASSERT_NE(floorEnter, nullptr);
    EXPECT_NEAR(NormalAngle(floorEnter->contacts[0].normal), -90.0f, 0.01f);
    EXPECT_NEAR(floorEnter->relativeVelocity.y, -5.4f, 0.5f);

    auto* body = box->GetComponent<Rigidbody>();
    EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.01f);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    EXPECT_TRUE(body->IsSleeping());
    // Stays come while the box is awake and stop once it sleeps.
    const int stays = boxLog->Count("CollisionStay");
    EXPECT_GT(stays, 0);
    Steps(50);
    EXPECT_EQ(boxLog->Count("CollisionStay"), stays);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
}

// The push has the same sign as the wall's position, so the box travels towards the wall. The
// expected normal points from the wall back to the box: a wall at +2 gives (-1, 0), which reads as
// 180 degrees.
struct WallCase {
    float wallX;
    float pushX;
    float expectedAngle;  // of the box's contact normal
};

class WallTest : public ContactTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, BoxPushedIntoWallReadsTheWallsNormal) {
    const WallCase c = GetParam();
    Floor();
    Box("Wall", {c.wallX, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f});
    // Starting at 0.6 for a wall at 2, the box's face is at 1.1 and the wall's at 1.9. That leaves
    // a gap of 0.8, about 10 steps at 4 units/s.
    GameObject* box = Box("Box", {c.wallX * 0.3f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    auto* log = box->AddComponent<ContactLog>();
    Steps(5);
    box->GetComponent<Rigidbody>()->SetVelocity({c.pushX, 0.0f, 0.0f});
    Steps(60);

    // Points into the log's vector, so it stays valid only while no further entry is added; the
    // world must not be stepped after this.
    const ContactLog::Entry* wall = nullptr;
    for (auto& e : log->entries)
        if (e.kind == "CollisionEnter" && e.other == "Wall") wall = &e;
    ASSERT_NE(wall, nullptr);
    const float angle = NormalAngle(wall->contacts[0].normal);
    // 180 and -180 are the same direction.
    EXPECT_NEAR(std::cos(glm::radians(angle - c.expectedAngle)), 1.0f, 1e-4f) << angle;
}

INSTANTIATE_TEST_SUITE_P(BothSides, WallTest,
                         ::testing::Values(WallCase{2.0f, 4.0f, 180.0f}, WallCase{-2.0f, -4.0f, 0.0f}));

TEST_F(ContactTest, LeavingTheFloorEndsTheContactOnce) {
    GameObject* floor = Floor("Floor", 4.0f);
    GameObject* ball = world->CreateObject("Ball");
    // The ball's lowest point is 0.05 above the floor, so it drops a little and the first contact
    // is a real landing.
    ball->transform().SetPosition({0.0f, 0.3f, 0.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* body = ball->AddComponent<Rigidbody>();
    auto* floorLog = floor->AddComponent<ContactLog>();
    Steps(30);
    ASSERT_EQ(floorLog->Count("CollisionEnter"), 1);
    body->SetVelocity({0.0f, 8.0f, 0.0f});
    Steps(10);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
    // A launch at 8 units/s lasts 2 * 8 / 9.81 = 1.63 s, about 82 steps; 10 + 80 steps cover it
    // and leave a few for the second landing.
    Steps(80);  // up and down again
    EXPECT_EQ(floorLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Floor();
    GameObject* body = world->CreateObject("Body");
    body->transform().SetPosition({0.0f, 1.0f, 0.0f});
    body->AddComponent<Rigidbody>();
    // The mass of 0 gives the child no Rigidbody of its own, so its collider becomes part of the
    // parent's body.
    GameObject* foot = Box("Foot", {0.5f, 0.8f, 0.0f}, {0.4f, 0.4f, 0.4f}, 0.0f, &body->transform());
    GameObject* head = Box("Head", {-0.5f, 0.8f, 0.0f}, {0.4f, 0.4f, 0.4f}, 0.0f, &body->transform());
    auto* bodyLog = body->AddComponent<ContactLog>();
    auto* footLog = foot->AddComponent<ContactLog>();
    auto* headLog = head->AddComponent<ContactLog>();

    Steps(100);

    // Both children land; each reports to itself and to the body's object, naming itself.
    EXPECT_EQ(footLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(headLog->Count("CollisionEnter"), 1);
    ASSERT_EQ(bodyLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(footLog->First("CollisionEnter")->thisCollider, foot->GetComponent<BoxCollider>());
    std::vector<Collider*> seen;
    for (auto& e : bodyLog->entries)
        if (e.kind == "CollisionEnter") seen.push_back(e.thisCollider);
    // Vector equality also compares order: the foot, created first, must be reported before the
    // head.
    EXPECT_EQ(seen,
              (std::vector<Collider*>{foot->GetComponent<BoxCollider>(), head->GetComponent<BoxCollider>()}));
}

// On its first contact, deactivates the other side's object or destroys its own.
class Breaker : public Component {
public:
    bool destroySelf = false;
    int enters = 0;
    // Counts before acting, so the call that removes an object is included in the total.
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        if (destroySelf)
            gameObject().world().Destroy(&gameObject());
        else
            c.gameObject->SetActive(false);
    }
};

TEST_F(ContactTest, DeactivatingTheOtherSideInsideACallbackSkipsItsHooksAndEndsThePairSilently) {
    GameObject* floor = Floor();
    GameObject* box = Box("Box", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* breaker = floor->AddComponent<Breaker>();
    auto* boxLog = box->AddComponent<ContactLog>();
    Steps(60);
    // The floor (created first) hears of the pair first; the box, inactive by then, never does.
    EXPECT_EQ(breaker->enters, 1);
    EXPECT_TRUE(boxLog->entries.empty());
    // The box comes back where it was switched off, touching the floor. That counts as a new
    // contact, so the floor gets a second enter and its Breaker switches the box off again.
    box->SetActive(true);
    Steps(30);
    EXPECT_EQ(breaker->enters, 2);
    EXPECT_TRUE(boxLog->entries.empty());
}

TEST_F(ContactTest, DestroyingInsideACallbackIsSafeAndTheBodyFallsOnWithoutAnExit) {
    GameObject* floor = Floor();
    GameObject* box = Box("Box", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    floor->AddComponent<Breaker>()->destroySelf = true;
    auto* boxLog = box->AddComponent<ContactLog>();
    // The fall of 0.75 to the floor takes about 20 steps; the other 40 let the box drop well below
    // -1 once the floor is gone.
    Steps(60);
    // Destruction waits for the end of the frame, so the box still hears of the contact.
    EXPECT_EQ(boxLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
    EXPECT_EQ(world->Find("Floor"), nullptr);
    EXPECT_LT(box->transform().Position().y, -1.0f);
}

}  // namespace
