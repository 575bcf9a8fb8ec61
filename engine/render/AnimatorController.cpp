/*
 * Turns a JSON description into a controller and answers its lookups by clip name, trigger and
 * time. FromDescription hands each clip to ReadClip, which hands tracks to ReadTrack and key
 * values to ReadValue; the first error ends the whole read, and each level adds the clip, track or
 * key it happened in. Clips are read before triggers and the entry, because those are checked
 * against the finished clip list. Property names are checked against Animator's table, so a
 * property has to be registered before a description using it is read.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace engine {

// Relies on keys being in time order, which ReadTrack enforces.
glm::vec4 AnimTrack::Sample(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above ensure t lies strictly between the
    // first and last key times, so this is neither the first key nor the end, and the key before
    // it exists. Two keys at the same time make a jump: at exactly that time the later one in the
    // list is taken as the start of the next span.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    if (interpolation == AnimInterpolation::Step) return a.value;
    const float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    // Eases in and out with zero slope at both ends: f = 0.25 becomes 0.0625 * 2.5 = 0.15625,
    // while 0.5 stays 0.5.
    if (interpolation == AnimInterpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
    return glm::mix(a.value, b.value, f);
}

// The result points into the clips vector, so it is valid only while the controller lives and its
// clips are not changed. If names repeat, the first match wins.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* AnimatorController::ClipForTrigger(std::string_view trigger) const {
    auto it = triggers.find(trigger);
    return it == triggers.end() ? nullptr : FindClip(it->second);
}

namespace {

bool ReadValue(const nlohmann::json& j, int components, glm::vec4& out, std::string& error) {
    // Numbers the description does not give stay 0.
    out = glm::vec4(0.0f);
    if (j.is_boolean()) {
        out.x = j.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (j.is_number()) {
        out.x = j.get<float>();
        // The comma expression sets the error and yields false. A bare 0.5 is fine for alpha, but
        // a bare 2 for scale fails with "expected 3 numbers".
        return components == 1 || (error = "expected " + std::to_string(components) + " numbers", false);
    }
    if (j.is_string()) return codec::ParseColor(j, out, error);
    if (j.is_array() && int(j.size()) == components) return codec::ParseVec(j, &out[0], components, error);
    // A four-number property may leave out its last number, which then becomes 1: [1, 0.5, 0]
    // reads as (1, 0.5, 0, 1), an opaque color.
    if (j.is_array() && components == 4 && j.size() == 3) {
        out.a = 1.0f;
        return codec::ParseVec(j, &out[0], 3, error);
    }
    error = "expected " + std::to_string(components) + (components == 1 ? " number" : " numbers");
    return false;
}

bool ReadTrack(const nlohmann::json& j, AnimTrack& track, std::string& error) {
    static const std::set<std::string> known{"path", "property", "interpolation", "keys"};
    if (!j.is_object()) {
        error = "a track is an object with a \"property\" and \"keys\"";
        return false;
    }
    // Unknown names are errors, so a misspelled setting is reported instead of being silently left
    // at its default.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) {
            error = "unknown track setting '" + it.key() + "'";
            return false;
        }
    if (j.contains("path")) {
        if (!j["path"].is_string()) {
            error = "'path' must be a text";
            return false;
        }
        track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) {
        error = "a track needs a \"property\"";
        return false;
    }
    track.property = j["property"].get<std::string>();
    // The count decides how each key value below is read; 0 means that no such property is
    // registered.
    const int components = Animator::PropertyComponents(track.property);
    if (components == 0) {
        error = "unknown property '" + track.property + "'";
        return false;
    }
    if (j.contains("interpolation")) {
        // A value that is not a text becomes an empty one here and ends in the unknown
        // interpolation error below.
        const std::string s = j["interpolation"].is_string() ? j["interpolation"].get<std::string>() : "";
        if (s == "linear")
            track.interpolation = AnimInterpolation::Linear;
        else if (s == "smooth")
            track.interpolation = AnimInterpolation::Smooth;
        else if (s == "step")
            track.interpolation = AnimInterpolation::Step;
        else {
            error = "unknown interpolation '" + s + "' (linear, smooth, step)";
            return false;
        }
    }
    // Overrides whatever the description chose. With linear blending, keys false at 0 and true at
    // 0.1 would pass the setter's 0.5 threshold at 0.05, switching the object too early.
    if (track.property == "active") track.interpolation = AnimInterpolation::Step;
    // ReadClip takes the last key of each track without a check, so an empty list has to be
    // refused here.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        error = "track '" + track.property + "' needs at least one key";
        return false;
    }
    for (const auto& k : j["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            error = "each key is [time, value]";
            return false;
        }
        AnimKey key;
        key.time = k[0].get<float>();
        // Equal times are allowed and give a sudden jump; only a step back in time is an error.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            error = "keys of '" + track.property + "' must be in time order";
            return false;
        }
        std::string why;
        if (!ReadValue(k[1], components, key.value, why)) {
            error = "key at " + std::to_string(key.time) + " of '" + track.property + "': " + why;
            return false;
        }
        track.keys.push_back(key);
    }
    return true;
}

bool ReadClip(const std::string& name, const nlohmann::json& j, AnimationClip& clip, std::string& error) {
    static const std::set<std::string> known{"length", "loop", "next", "tracks"};
    clip.name = name;
    if (!j.is_object()) {
        error = "clip '" + name + "' must be an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) {
            error = "clip '" + name + "': unknown setting '" + it.key() + "'";
            return false;
        }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) {
            error = "clip '" + name + "': 'tracks' must be a list";
            return false;
        }
        for (const auto& t : j["tracks"]) {
            AnimTrack track;
            std::string why;
            if (!ReadTrack(t, track, why)) {
                error = "clip '" + name + "': " + why;
                return false;
            }
            // Without an explicit length the clip lasts until the latest key of its tracks: tracks
            // ending at 0.5 and 0.8 give 0.8.
            clip.length = std::max(clip.length, track.keys.back().time);
            clip.tracks.push_back(std::move(track));
        }
    }
    // Read after the tracks, so that an explicit length replaces the one found from the keys. It
    // may be longer, which holds the last values, or shorter, which cuts the later keys off.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0) {
            error = "clip '" + name + "': 'length' must be a number of seconds >= 0";
            return false;
        }
        clip.length = j["length"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            error = "clip '" + name + "': 'loop' must be true or false";
            return false;
        }
        clip.loop = j["loop"].get<bool>();
    }
    // Only the type is checked here, as the clip it names may not have been read yet;
    // FromDescription checks that it exists.
    if (j.contains("next")) {
        if (!j["next"].is_string()) {
            error = "clip '" + name + "': 'next' must be a clip name";
            return false;
        }
        clip.next = j["next"].get<std::string>();
    }
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromDescription(const nlohmann::json& j,
                                                                              std::string& error) {
    static const std::set<std::string> known{"entry", "triggers", "clips"};
    if (!j.is_object()) {
        error = "an animator controller is an object with \"clips\" and \"triggers\"";
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) {
            error = "unknown controller setting '" + it.key() + "'";
            return nullptr;
        }
    auto c = std::make_shared<AnimatorController>();
    if (j.contains("clips")) {
        if (!j["clips"].is_object()) {
            error = "'clips' must map clip names to clips";
            return nullptr;
        }
        for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it) {
            AnimationClip clip;
            // ReadClip has already put the clip's name into the error, so it is passed on
            // unchanged.
            if (!ReadClip(it.key(), it.value(), clip, error)) return nullptr;
            c->clips.push_back(std::move(clip));
        }
    }
    if (j.contains("triggers")) {
        if (!j["triggers"].is_object()) {
            error = "'triggers' must map trigger names to clip names";
            return nullptr;
        }
        for (auto it = j["triggers"].begin(); it != j["triggers"].end(); ++it) {
            // The clip is looked up at load time, so a wrong name fails here with a message rather
            // than being ignored when the trigger is fired.
            if (!it.value().is_string() || !c->FindClip(it.value().get<std::string>())) {
                error = "trigger '" + it.key() + "' names no clip of this controller";
                return nullptr;
            }
            c->triggers[it.key()] = it.value().get<std::string>();
        }
    }
    // The entry is optional; left empty, Animator starts nothing when it is enabled.
    if (j.contains("entry")) {
        if (!j["entry"].is_string() || !c->FindClip(j["entry"].get<std::string>())) {
            error = "'entry' names no clip of this controller";
            return nullptr;
        }
        c->entry = j["entry"].get<std::string>();
    }
    // Runs once all clips are known, so clips may refer to each other in either direction or to
    // themselves. Looping clips are checked too, although playback does not follow their next.
    for (const AnimationClip& clip : c->clips)
        if (!clip.next.empty() && !c->FindClip(clip.next)) {
            error = "clip '" + clip.name + "': next clip '" + clip.next + "' does not exist";
            return nullptr;
        }
    return c;
}

}  // namespace engine
