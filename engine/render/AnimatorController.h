#pragma once
// The clips of an animator and which trigger starts which clip; one shared, read-only object per
// template, read from the template's "controller" value:
//
//   {"entry": "Idle",                                  clip played when the animator is first enabled
//    "triggers": {"Use": "Pop", "show": "Show"},       trigger name -> clip name
//    "clips": {
//      "Pop": {"length": 0.5, "loop": false, "next": "Idle",    length defaults to the last key
//              "tracks": [
//                {"path": "Ring", "property": "scale", "interpolation": "smooth",
//                 "keys": [[0, [1, 1, 1]], [0.25, [1.3, 1.3, 1.3]], [0.5, [1, 1, 1]]]},
//                {"path": "", "property": "color", "keys": [[0, "#ffffff"], [0.5, "#ff8080"]]},
//                {"path": "Sparks", "property": "active", "keys": [[0, false], [0.1, true]]}]},
//      "Idle": {"loop": true, "tracks": [...]}}}
//
// Paths are '/'-separated names below the animator's object ("" is the object itself). Built-in
// properties: position, rotation (local Euler degrees, interpolated per axis so whole turns work),
// scale (all local), color (the renderer's own material), alpha (an image, text or group that
// can fade), active. Other modules add their own
// with Animator::RegisterProperty before templates are loaded. Interpolation: linear (default),
// smooth (eased in and out), step (jumps at each key).

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimInterpolation { Linear, Smooth, Step };

struct AnimKey {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec4 value{0.0f};
};

struct AnimTrack {
    std::string path;
    std::string property;
    AnimInterpolation interpolation = AnimInterpolation::Linear;
    std::vector<AnimKey> keys;  // by time
    /// The value at time t (held before the first and after the last key).
    glm::vec4 Sample(float t) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::string next;  // clip that follows a one-shot clip; empty: hold the last pose
    std::vector<AnimTrack> tracks;
};

class AnimatorController {
public:
    std::string entry;
    std::vector<AnimationClip> clips;
    std::map<std::string, std::string, std::less<>> triggers;

    const AnimationClip* FindClip(std::string_view name) const;
    /// The clip a trigger starts, or nullptr when the trigger is not bound.
    const AnimationClip* ClipForTrigger(std::string_view trigger) const;

    /// nullptr and error set when the description is not understood (an unknown property, a
    /// trigger or next naming a missing clip, keys out of order, ...).
    static std::shared_ptr<const AnimatorController> FromDescription(const nlohmann::json& description,
                                                                     std::string& error);
};

}  // namespace engine
