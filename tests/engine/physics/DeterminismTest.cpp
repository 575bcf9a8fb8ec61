// The same inputs give bit-identical results, also after other play in the same process.
#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>

using namespace engine;
using namespace engine::testing;

namespace {

// Plays a scripted level, folds the bodies' states into one hash per run, and compares runs for
// exact equality. BuildLevel creates the scene and sets the bottle and plank pointers that Play
// drives, so it has to be called first. Physics is rebuilt before each hashed run, so both start
// from the same point even though another scene ran in between. A second test rebuilds in the
// middle of a run and checks that poses and velocities survive.
class DeterminismTest : public PhysicsFixture {
protected:
    /// A small level: a floor, a shelf, a stack of crates, a moving kinematic plank and a bottle
    /// that is kicked and flipped. Returns its root.
    GameObject* BuildLevel() {
        GameObject* root = world->CreateObject("Level");
        Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 4.0f}, 0.0f, &root->transform())
            ->SetLayer(Layers::GROUND);
        Box("Shelf", {3.0f, 1.5f, 0.0f}, {2.0f, 0.05f, 1.0f}, 0.0f, &root->transform());
        // Crates are 0.5 tall and spaced 0.52 apart, so they start with gaps of 0.02, and each is
        // shifted 0.05 in x. The stack has to settle, which gives the solver several contacts at
        // once to repeat exactly.
        for (int i = 0; i < 4; ++i)
            Box("Crate" + std::to_string(i), {-2.0f + 0.05f * float(i), 0.26f + 0.52f * float(i), 0.0f},
                {0.5f, 0.5f, 0.5f}, 1.0f, &root->transform());
        GameObject* ball = world->CreateObject("Ball", &root->transform());
        ball->transform().SetPosition({-1.0f, 2.0f, 0.0f});
        ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
        ball->AddComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
        plank = Box("Plank", {6.0f, 0.5f, 0.0f}, {1.0f, 0.1f, 1.0f}, 1.0f, &root->transform())
                    ->GetComponent<Rigidbody>();
        plank->SetKinematic(true);
        GameObject* b = Box("Bottle", {0.0f, 0.5f, 0.0f}, {0.35f, 1.0f, 0.35f}, 1.0f);
        // Puts the bottle under the root, so that Play finds its body among the children and
        // destroying the root removes it too.
        b->transform().SetParent(&root->transform());
        bottle = b->GetComponent<Rigidbody>();
        bottle->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        bottle->SetUseGravity(false);
        return root;
    }

    /// Plays the level's script and hashes every body's pose and velocity bits at each step.
    uint64_t Play(GameObject* root) {
        uint64_t hash = 1469598103934665603ull;
        // Xors in each byte and then multiplies, with unsigned wrap-around, so the result depends
        // on the order of the bytes as well as their values. A difference in the last bit of one
        // float at any step changes what follows.
        auto mix = [&](const void* data, size_t n) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
        };
        // Collected once for the whole run, so no body of the level may be destroyed while it
        // plays. The order of this list also enters the hash.
        std::vector<Rigidbody*> bodies = root->GetComponentsInChildren<Rigidbody>();
        float angle = 0.0f;
        for (int step = 0; step < 400; ++step) {
            if (step % 90 == 10) bottle->SetVelocity({2.615f, 11.138f, 0.0f});
            bottle->AddForce({0.0f, -25.082f, 0.0f}, ForceMode::Acceleration);
            // Each kick, at steps 10, 100, 190 and so on, is followed by 40 steps of 9 degrees,
            // one full turn. The last kick at step 370 gets only 30 steps before the run ends.
            if (step % 90 >= 10 && step % 90 < 50) {
                angle += 9.0f;
                bottle->MoveRotation(glm::angleAxis(glm::radians(-angle), glm::vec3(0, 0, 1)));
            }
            plank->MovePosition({6.0f + std::sin(float(step) * 0.05f), 0.5f, 0.0f});
            Steps(1);
            for (Rigidbody* b : bodies) {
                const glm::vec3 p = b->position();
                const glm::quat q = b->rotation();
                const glm::vec3 v = b->velocity();
                mix(&p, sizeof p);
                mix(&q, sizeof q);
                mix(&v, sizeof v);
            }
        }
        return hash;
    }

    // Both pointers belong to the level built last; they dangle once its root is destroyed, until
    // BuildLevel sets them again.
    Rigidbody* bottle = nullptr;
    Rigidbody* plank = nullptr;
};

TEST_F(DeterminismTest, ALevelReplayedAfterOtherPlayGivesBitIdenticalResults) {
    GameObject* first = BuildLevel();
    physics->Rebuild();
    const uint64_t reference = Play(first);
    // Removed at once rather than at the end of a frame, so nothing of the first level is present
    // in the next scene.
    world->DestroyImmediate(first);

    // Other play in between: a different scene, left in a different state.
    GameObject* other = world->CreateObject("Other");
    Box("Ramp", {0.0f, 0.0f, 0.0f}, {5.0f, 0.2f, 5.0f}, 0.0f, &other->transform());
    for (int i = 0; i < 6; ++i)
        Box("Junk" + std::to_string(i), {0.1f * float(i), 1.0f + float(i), 0.0f}, {0.3f, 0.3f, 0.3f}, 1.0f,
            &other->transform());
    Steps(137);
    world->DestroyImmediate(other);

    GameObject* second = BuildLevel();
    physics->Rebuild();
    EXPECT_EQ(Play(second), reference);
}

TEST_F(DeterminismTest, RebuildingMidRunKeepsTheBodiesWhereTheyAre) {
    GameObject* root = BuildLevel();
    Steps(60);
    const glm::vec3 crate = root->transform().Find("Crate3")->Position();
    const glm::vec3 ballVelocity =
        root->transform().Find("Ball")->gameObject().GetComponent<Rigidbody>()->velocity();
    physics->Rebuild();
    // Exact comparison is intended: a rebuild may not shift a pose or velocity even by rounding.
    EXPECT_EQ(root->transform().Find("Crate3")->Position(), crate);
    EXPECT_EQ(root->transform().Find("Ball")->gameObject().GetComponent<Rigidbody>()->velocity(),
              ballVelocity);
    Steps(60);
    EXPECT_NEAR(root->transform().Find("Crate0")->Position().y, 0.25f, 0.02f);
}

}  // namespace
