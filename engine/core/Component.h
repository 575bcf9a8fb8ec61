#pragma once
// The base of every behaviour placed on a GameObject.
//
// Hooks, each optional, called by the World on the main thread:
//   Awake        when the component is created on an object that is active in the hierarchy
//                (otherwise when that object first becomes active); for an Instantiate copy,
//                after every field of the copy is set and before Instantiate returns
//   OnEnable     each time it becomes active and enabled (right after Awake the first time)
//   Start        once, in the frame phase after it first became active and enabled
//   FixedUpdate  each fixed step (0.02 s of game time), only after Start
//   Update       each frame, only after Start
//   LateUpdate   each frame after routines and tweens
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, at the end of the frame in which it (or its object) was destroyed
// Contact, trigger, visibility and pause hooks are fed by the physics, render and window hosts.
// A hook that throws is logged with the object's name and the frame goes on.
// The World calls a per-frame hook only of components whose type overrides it: the base
// versions of Update, FixedUpdate and LateUpdate tell the World, the first time they run, that
// this component has none, and it is not visited for that hook again. An override must therefore
// not call Component::Update (or the other two): they do nothing else.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    /// The type's registered name ("Rigidbody", "Finisher"); empty for unregistered types.
    std::string_view TypeName() const { return _typeName; }

    bool enabled() const { return _enabled; }
    /// Enabling/disabling runs OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }

    // ---- Routines owned by this component ----
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    // ---- Lifecycle hooks ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _missingHooks |= HOOK_UPDATE; }
    virtual void FixedUpdate() { _missingHooks |= HOOK_FIXED_UPDATE; }
    virtual void LateUpdate() { _missingHooks |= HOOK_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- Physics hooks (after the step, in a stable order) ----
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // ---- Render and application hooks ----
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    /// Whether this component's object is being destroyed at the end of the frame.
    bool IsBeingDestroyed() const;

private:
    friend class GameObject;
    friend class World;
    friend class HookList;
    static constexpr uint8_t HOOK_UPDATE = 1, HOOK_FIXED_UPDATE = 2, HOOK_LATE_UPDATE = 4;
    GameObject* _gameObject = nullptr;
    std::string_view _typeName;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not since
    bool _destroyPending = false;
    bool _live = false;         // started and active and enabled: on the World's hook lists
    uint8_t _missingHooks = 0;  // per-frame hooks found to be the base's (HOOK_*)
    uint64_t _creation = 0;     // registration order in the World, from 1
};

}  // namespace engine
