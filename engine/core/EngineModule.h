#pragma once
// A subsystem that the World calls at fixed moments of the frame (physics, rendering, audio,
// tweens). Modules are called in the order they were added.

namespace engine {

class World;
class GameObject;
class Component;

class EngineModule {
public:
    virtual ~EngineModule() = default;

    /// Frame phase 1, before scene loads complete: deliver what worker threads finished (network
    /// answers) and read platform input.
    virtual void BeginFrame(World&) {}
    /// Frame phase 2, after every component's FixedUpdate of this step: advance the simulation by
    /// dt seconds (always the fixed step) and deliver what began or ended in that step.
    virtual void FixedStep(World&, float /*dt*/) {}
    /// Frame phase 5: tweens and other time-driven animation; scaled and unscaled seconds.
    virtual void Animate(World&, float /*scaledDt*/, float /*unscaledDt*/) {}
    /// Frame phase 6, after the components' LateUpdate.
    virtual void AfterLateUpdate(World&) {}
    /// Frame phase 7.
    virtual void Render(World&) {}
    /// Frame phase 8, after end-of-frame routines and deferred destruction.
    virtual void EndOfFrame(World&) {}
    /// An object is about to be deleted (its components' OnDestroy already ran).
    virtual void ObjectDestroyed(World&, GameObject&) {}
    /// A component is about to be deleted (its OnDestroy already ran).
    virtual void ComponentDestroyed(World&, Component&) {}
    /// An object's layer changed.
    virtual void LayerChanged(World&, GameObject&) {}
    /// An object's parent changed.
    virtual void ParentChanged(World&, GameObject&) {}
};

}  // namespace engine
