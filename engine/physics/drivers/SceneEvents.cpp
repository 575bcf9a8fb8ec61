// Turning what began, stayed and ended in a step into the components' contact and trigger hooks.

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Scene.h"

namespace engine::bullet {
namespace {

// Null counts as not live, so Deliver can pass in whatever its references return.
bool Live(const Collider* c) {
    return c && c->IsActiveAndEnabled();
}

// The size and the element are read afresh on each turn because an added component can reallocate
// the vector. One appended by a hook is visited in the same walk if it is active by then.
template <typename Fn>
void ForEachReceiver(GameObject& object, Fn&& fn) {
    // Index loop: a hook may add components.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (c && c->IsActiveAndEnabled()) fn(*c);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contact and trigger hooks

void Scene::Dispatch() {
    if (_events.empty()) return;
    // Hooks may rebuild the records: hold the colliders by reference from here on.
    _pending.clear();
    // e.a and e.b point at records, so the collider is taken out of each while the records still
    // stand.
    for (const ContactEvent& e : _events)
        _pending.push_back({e.kind, e.trigger, Ref<Collider>(e.a->collider), Ref<Collider>(e.b->collider),
                            e.pointBegin, e.pointCount});
    // Indexes in the events stay right because the whole array changes hands. Step clears the
    // buffer that comes back before filling it again.
    _pendingPoints.swap(_eventPoints);
    for (const PendingEvent& e : _pending) {
        // Side a is told first. The second call repeats the checks, so b hears nothing if a hook
        // on a's side disabled either collider.
        Deliver(e, true);
        Deliver(e, false);
    }
}

void Scene::Deliver(const PendingEvent& event, bool toA) {
    Collider* self = (toA ? event.a : event.b).Get();
    Collider* other = (toA ? event.b : event.a).Get();
    // This holds for Exit too: a pair that ended because one collider was disabled sends no hook
    // to either side.
    if (!Live(self) || !Live(other) || !self->_record || !other->_record) return;
    GameObject& selfObject = self->gameObject();
    const BodyRecord* selfBody = self->_record->body;
    const BodyRecord* otherBody = other->_record->body;
    GameObject* bodyObject = selfBody && selfBody->rigidbody ? &selfBody->rigidbody->gameObject() : nullptr;
    // With the rigidbody on the collider's own object, the second walk would call each component
    // twice.
    if (bodyObject == &selfObject) bodyObject = nullptr;

    auto deliver = [&](auto&& call) {
        ForEachReceiver(selfObject, call);
        if (bodyObject) ForEachReceiver(*bodyObject, call);
    };

    if (event.trigger) {
        switch (event.kind) {
            case ContactEventKind::Enter:
                deliver(
                    [&](Component& c) { Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*other); }); });
                break;
            case ContactEventKind::Stay:
                deliver([&](Component& c) { Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(*other); }); });
                break;
            case ContactEventKind::Exit:
                deliver([&](Component& c) { Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(*other); }); });
                break;
        }
        return;
    }

    // One shared object is refilled for each delivery, so its contents hold for a hook only until
    // the next one.
    Collision& collision = _collision;
    collision.collider = other;
    collision.gameObject = &other->gameObject();
    collision.rigidbody = otherBody ? otherBody->rigidbody : nullptr;
    collision.thisCollider = self;
    collision.contacts.assign(_pendingPoints.begin() + event.pointBegin,
                              _pendingPoints.begin() + event.pointBegin + event.pointCount);
    // Points are stored once per pair, with normals as side a sees them; b gets (0, 1, 0) as (0,
    // -1, 0).
    if (!toA)
        for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    const btVector3 selfVelocity =
        selfBody && selfBody->body ? selfBody->contactVelocity : btVector3(0, 0, 0);
    const btVector3 otherVelocity =
        otherBody && otherBody->body ? otherBody->contactVelocity : btVector3(0, 0, 0);
    // Velocity of the other side as seen from self: falling at (0, -5, 0) onto a collider without
    // a body gives (0, 5, 0).
    collision.relativeVelocity = ToGlm(otherVelocity - selfVelocity);
    switch (event.kind) {
        case ContactEventKind::Enter:
            deliver([&](Component& c) {
                Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
            });
            break;
        case ContactEventKind::Stay:
            deliver(
                [&](Component& c) { Guarded(c, "OnCollisionStay", [&] { c.OnCollisionStay(collision); }); });
            break;
        case ContactEventKind::Exit:
            deliver(
                [&](Component& c) { Guarded(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); }); });
            break;
    }
}

}  // namespace engine::bullet
