#pragma once
// Plays the key-framed clips of an AnimatorController on its object and the objects below it.
//
// SetTrigger(name) starts the clip the controller binds to that trigger from its beginning and
// applies its first pose at once; triggers the controller does not bind are ignored. The clip
// advances in Update by the frame's time (unscaled with useUnscaledTime, for menus that animate
// while the game is paused), or by Update(dt) at once. A one-shot clip ends on its last pose and
// then plays its `next` clip if it names one; a looping clip starts over.

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool useUnscaledTime = false;
    /// Multiplies the time that passes; 0 freezes the animation.
    float speed = 1.0f;

    void SetTrigger(std::string_view trigger);
    /// Starts a clip by name; false when the controller has no such clip.
    bool Play(std::string_view clip);
    /// Advances the current clip by dt seconds (>= 0) at once and applies the pose.
    void Update(float dt);
    void Update() override;
    void OnEnable() override;

    /// The clip playing or holding its last pose; empty when none.
    std::string_view CurrentClip() const;
    float ClipTime() const { return _time; }
    /// A clip is running (a one-shot clip that reached its end is not).
    bool IsPlaying() const;

    /// Sets a property on a target object; returns whether it applied (the target has what the
    /// property needs). components: how many numbers a key of this property holds (1..4).
    using PropertySetter = std::function<bool(GameObject& target, const glm::vec4& value)>;
    /// Adds a property name (or one more setter for a known name; every setter is tried).
    static void RegisterProperty(const std::string& name, int components, PropertySetter setter);
    /// How many numbers a key of this property holds; 0 when the property is unknown.
    static int PropertyComponents(std::string_view name);

private:
    void Begin(const AnimationClip* clip);
    void Apply();
    const AnimationClip* _clip = nullptr;
    std::shared_ptr<const AnimatorController> _playingFrom;  // keeps _clip alive
    float _time = 0.0f;
    bool _finished = false;
    bool _entered = false;
    std::vector<ObjectId> _targets;  // per track of _clip, resolved when the clip starts
};

}  // namespace engine
