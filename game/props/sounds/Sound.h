#pragma once
// The general prop sound: the bottle touching the prop (or passing through its trigger, with
// isTrigger) plays soundOnCollide every time, at the prop or not positioned. The sound is cut when
// the prop is destroyed or leaves the view.

#include "engine/core/Component.h"

#include <string>

namespace game {

class Sound : public engine::Component {
public:
    /// Empty: the prop stays silent.
    std::string soundOnCollide;
    /// Play at the prop's position instead of not positioned.
    bool atTransform = false;
    /// Listen to trigger contacts instead of solid ones.
    bool isTrigger = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void OnBecameInvisible() override;

private:
    void Play(const engine::GameObject& other);
    void StopAll();
};

}  // namespace game
