#pragma once
// Runs the world's tweens: advances them in the frame's animation phase and kills every tween
// tied to an object or component when it is destroyed.

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenModule : public EngineModule {
public:
    TweenManager& Tweens() { return _tweens; }

    void Animate(World&, float scaledDt, float unscaledDt) override { _tweens.Advance(scaledDt, unscaledDt); }
    void ObjectDestroyed(World&, GameObject& object) override;
    void ComponentDestroyed(World&, Component& component) override;

private:
    TweenManager _tweens;
};

}  // namespace engine
