#pragma once
// A world with physics stepped by the real frame loop (one fixed step per 0.02 s frame), and
// helpers to build small scenes.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

/// Records every contact and trigger hook its object receives.
class ContactLog : public Component {
public:
    struct Entry {
        std::string kind;   // "CollisionEnter", "TriggerExit", ...
        std::string other;  // the other collider's object
        std::vector<ContactPoint> contacts;
        glm::vec3 relativeVelocity{0.0f};
        Collider* thisCollider = nullptr;
        Rigidbody* otherBody = nullptr;
        uint64_t frame = 0;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider& c) override { AddTrigger("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { AddTrigger("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { AddTrigger("TriggerExit", c); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    const Entry* First(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

private:
    void Add(const char* kind, const Collision& c) {
        entries.push_back({kind, c.gameObject->name, c.contacts, c.relativeVelocity, c.thisCollider,
                           c.rigidbody, Time::frameCount()});
    }
    void AddTrigger(const char* kind, Collider& c) {
        entries.push_back(
            {kind, c.gameObject().name, {}, glm::vec3(0.0f), nullptr, nullptr, Time::frameCount()});
    }
};

/// atan2(n.y, n.x) in degrees, as the game reads a contact normal.
inline float NormalAngle(const glm::vec3& n) {
    return std::atan2(n.y, n.x) * 57.29578f;
}

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        Layers::Reset();
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsWorld>();
        world->AddModule(physics.get());
    }
    ~PhysicsFixture() override {
        world->RemoveModule(physics.get());
        world.reset();
        physics.reset();
        Layers::Reset();
    }

    /// A box object; with mass > 0 it gets a dynamic Rigidbody.
    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    float mass = 0.0f, Transform* parent = nullptr) {
        GameObject* o = world->CreateObject(name, parent);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        if (mass > 0.0f) o->AddComponent<Rigidbody>()->SetMass(mass);
        return o;
    }
    /// A flat static floor whose top is at y = 0.
    GameObject* Floor(const std::string& name = "Floor", float width = 40.0f) {
        return Box(name, {0.0f, -0.5f, 0.0f}, {width, 1.0f, 4.0f});
    }

    /// Runs frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02);
    }

    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace engine::testing
