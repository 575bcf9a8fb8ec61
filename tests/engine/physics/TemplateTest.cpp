// Bodies and colliders described in templates.
#include "PhysicsFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(PhysicsTemplateTest, TemplateFieldsSetUpTheBodyAndItsColliders) {
    // The JSON names its components by type string, so the types are registered before anything is
    // instantiated.
    RegisterPhysicsComponents(ComponentRegistry::Get());
    Layers::Reset();
    // This folder does not exist, so the template comes from the JSON text added next.
    TemplateLibrary library{{"/nonexistent"}};
    ASSERT_TRUE(library.AddFromJson("props/Bottle.json", R"({
        "name": "Bottle", "tag": "Player", "position": [0, 2, 0],
        "components": [
            {"type": "Rigidbody", "mass": 2, "useGravity": false, "constraints": "FreezeRotation",
             "collisionDetection": "Continuous", "maxAngularVelocity": -12},
            {"type": "BoxCollider", "size": [0.35, 1, 0.35], "center": [0, 0.5, 0], "friction": 0.2}],
        "children": [
            {"name": "Finish", "tag": "PlayerFinish",
             "components": [{"type": "CapsuleCollider", "isTrigger": true, "radius": 0.1, "height": 0.5,
                             "direction": 0}]},
            {"name": "Cap", "position": [0, 1, 0],
             "components": [{"type": "ConvexHullCollider",
                             "points": [[0, 0, 0], [0.1, 0, 0], [0, 0.1, 0], [0, 0, 0.1]]}]}]
    })"));
    World world(&library);
    PhysicsWorld physics;
    world.AddModule(&physics);
    GameObject* bottle = world.Instantiate("props/Bottle.json");
    ASSERT_NE(bottle, nullptr);

    auto* body = bottle->GetComponent<Rigidbody>();
    EXPECT_EQ(body->mass(), 2.0f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    auto* box = bottle->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), glm::vec3(0.35f, 1.0f, 0.35f));
    EXPECT_EQ(box->friction(), 0.2f);
    auto* finish = bottle->transform().Find("Finish")->gameObject().GetComponent<CapsuleCollider>();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isTrigger());
    EXPECT_EQ(finish->direction(), 0);
    // The child has no Rigidbody of its own; its collider belongs to the one on its parent, the
    // bottle.
    EXPECT_EQ(finish->attachedRigidbody(), body);
    EXPECT_EQ(
        bottle->transform().Find("Cap")->gameObject().GetComponent<ConvexHullCollider>()->points().size(),
        4u);

    // Ten frames of 0.02 s make 0.2 s, long enough for gravity to move the body, which the exact
    // comparison below would catch.
    for (int i = 0; i < 10; ++i) world.Frame(0.02);
    EXPECT_EQ(bottle->transform().Position().y, 2.0f);  // no gravity
    const PhysicsWorld::Stats stats = physics.Counts();
    // The colliders on the two children join the parent's body: three colliders make one body, and
    // none is counted as static.
    EXPECT_EQ(stats.bodies, 1);
    EXPECT_EQ(stats.staticColliders, 0);
    // physics was declared after world and is destroyed before it, so the world has to let go of
    // it here.
    world.RemoveModule(&physics);
}

}  // namespace
