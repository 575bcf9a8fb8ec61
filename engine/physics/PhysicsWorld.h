#pragma once
// The physics of the world: owns the simulation of every Rigidbody and Collider, steps it at the
// World's fixed step, and calls the contact and trigger hooks of the components afterwards.
//
// One PhysicsWorld is live at a time (PhysicsWorld::Instance()); the host creates it and adds it
// to the World as a module (World::AddModule). Colliders and bodies enabled before it exists
// join it when it is created.
//
// Each fixed step (EngineModule::FixedStep, after the components' FixedUpdate):
//   1. changes since the last step take effect: colliders and bodies enabled, disabled or
//      re-parented, layers and the collision matrix, transforms moved by code (teleports)
//   2. queued forces, velocity changes and moves (Rigidbody::Add*, Move*) are applied
//   3. the simulation advances by exactly one step of dt
//   4. the poses of moved bodies are written to their objects' transforms, and kept with the
//      pose before the step for drawing between the two (engine/core/SteppedPoses.h; moves made
//      by code, such as SetPosition or a transform written, reset that history)
//   5. contact and trigger hooks run, in a stable order: every pair that stopped touching
//      (Exit), then every pair that started (Enter), then every pair still touching with at
//      least one side awake (Stay); within each group by the pairs' creation order
//
// Hooks go to every active and enabled component of the collider's own object and, when the
// collider sits below the object of its Rigidbody, also to the components of the body's object.
// A collider that is disabled or destroyed leaves its pairs without an Exit. A hook may destroy
// or disable anything, the colliders of the pair included; later hooks of a collider that is no
// longer simulated are skipped.
//
// Determinism: the same inputs give bit-identical results. Rebuild() starts a fresh simulation
// holding the current colliders and bodies in their creation order, so that a level played from
// its start gives the same results whatever ran before it in the process.

#include "engine/core/EngineModule.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider;
namespace bullet {
class Scene;
}

class PhysicsWorld : public EngineModule {
public:
    /// Every layer.
    static constexpr uint32_t ALL_LAYERS = 0xffffffffu;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The live physics world, or nullptr.
    static PhysicsWorld* Instance();

    /// Advances by one step of dt seconds (> 0; the World passes its fixed 0.02 s) and calls the
    /// hooks. Not re-entrant: a call from inside a hook is refused with an assertion.
    void Step(float dt);

    /// Throws the simulation state away and starts afresh with every current collider and body
    /// (in creation order, from their transforms, velocities and settings), with no contacts
    /// known: pairs that touch report Enter again at the next step. Call it when a level has
    /// been built and the player placed. Safe inside a hook.
    void Rebuild();

    /// Applies pending changes (new, removed or re-parented colliders, transforms moved by code)
    /// at once, as a query would see them. Queries and steps do this themselves.
    void SyncTransforms();

    glm::vec3 gravity() const;
    /// Units/s^2; takes effect at the next step for every body that uses gravity.
    void SetGravity(const glm::vec3& gravity);

    // ---- Queries: they see the colliders where they are now; layerMask selects by layer bit ----
    /// The nearest hit along a ray from origin in direction (any length > 0, normalised here)
    /// up to maxDistance; false when nothing is hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = ALL_LAYERS,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = ALL_LAYERS,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    /// Colliders overlapping a sphere (world centre and radius), in creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = ALL_LAYERS,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    /// Colliders overlapping a box (world centre, half extents, rotation), in creation order.
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation, uint32_t layerMask = ALL_LAYERS,
                                      QueryTriggers triggers = QueryTriggers::Ignore);

    /// Counts for tools and tests: simulated bodies, static colliders, contact pairs touching now.
    struct Stats {
        int bodies = 0;
        int staticColliders = 0;
        int touchingPairs = 0;
    };
    Stats Counts() const;

    // ---- EngineModule ----
    void FixedStep(World& world, float dt) override;
    void LayerChanged(World& world, GameObject& object) override;
    void ParentChanged(World& world, GameObject& object) override;

private:
    friend class Collider;
    friend class Rigidbody;
    std::unique_ptr<bullet::Scene> _scene;
};

}  // namespace engine
