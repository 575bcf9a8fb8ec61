/*
 * Plays clips by writing sampled track values into game objects through a table that maps a
 * property name to setters. Starting a clip, by trigger, by name, on first enabling or by
 * chaining, goes through Begin, which resolves each track's target once and shows the first pose.
 * Update then moves the clip time, crosses clip ends and calls Apply, which samples each track at
 * that time. The property table is shared by all animators and also tells the controller's reader
 * how many numbers a key holds.
 */
#include "engine/render/Animator.h"

#include "engine/core/AlphaTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

struct PropertyEntry {
    int components = 0;
    std::vector<Animator::PropertySetter> setters;
};

// Built on the first call, so RegisterProperty works even from the static initialiser of another
// source file. The transparent comparison lets a string_view be looked up without building a
// string.
std::map<std::string, PropertyEntry, std::less<>>& Properties() {
    static std::map<std::string, PropertyEntry, std::less<>> props = [] {
        std::map<std::string, PropertyEntry, std::less<>> p;
        p["position"] = {3, {[](GameObject& o, const glm::vec4& v) {
                             o.transform().SetLocalPosition(glm::vec3(v));
                             return true;
                         }}};
        p["rotation"] = {3, {[](GameObject& o, const glm::vec4& v) {
                             o.transform().SetLocalEulerAngles(glm::vec3(v));
                             return true;
                         }}};
        p["scale"] = {3, {[](GameObject& o, const glm::vec4& v) {
                          o.transform().SetLocalScale(glm::vec3(v));
                          return true;
                      }}};
        p["active"] = {1, {[](GameObject& o, const glm::vec4& v) {
                           // Keys hold 0 or 1 for this property, so 0.5 splits them. SetActive is
                           // called only on a change, since Apply runs again with the same value
                           // frame after frame.
                           const bool on = v.x >= 0.5f;
                           if (o.activeSelf() != on) o.SetActive(on);
                           return true;
                       }}};
        // The opacity of whatever can fade on the object (an image, a text, a group of widgets).
        p["alpha"] = {1, {[](GameObject& o, const glm::vec4& v) {
                          auto* target = o.GetComponent<AlphaTarget>();
                          if (!target) return false;
                          target->SetAlpha(std::clamp(v.x, 0.0f, 1.0f));
                          return true;
                      }}};
        p["color"] = {4, {[](GameObject& o, const glm::vec4& v) {
                          MeshRenderer* r = o.GetComponent<MeshRenderer>();
                          if (!r) return false;
                          r->material()->SetColor(v);
                          return true;
                      }}};
        return p;
    }();
    return props;
}

}  // namespace

void Animator::RegisterProperty(const std::string& name, int components, PropertySetter setter) {
    PropertyEntry& e = Properties()[name];
    // Registering a known name again replaces its component count for all its setters, so both
    // registrations should agree on it.
    e.components = std::clamp(components, 1, 4);
    e.setters.push_back(std::move(setter));
}

int Animator::PropertyComponents(std::string_view name) {
    auto& props = Properties();
    auto it = props.find(name);
    return it == props.end() ? 0 : it->second.components;
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!controller) return;
    // Triggering the clip that is already playing restarts it from time 0.
    if (const AnimationClip* clip = controller->ClipForTrigger(trigger)) Begin(clip);
}

bool Animator::Play(std::string_view name) {
    if (!controller) return false;
    const AnimationClip* clip = controller->FindClip(name);
    if (!clip) return false;
    Begin(clip);
    return true;
}

void Animator::Begin(const AnimationClip* clip) {
    _playingFrom = controller;
    _clip = clip;
    _time = 0.0f;
    _finished = false;
    _entered = true;
    _targets.clear();
    for (const AnimTrack& track : clip->tracks) {
        Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
        // A path that finds nothing still gets an empty id, because Apply pairs targets and tracks
        // by index.
        _targets.push_back(t ? t->gameObject().Id() : ObjectId{});
    }
    Apply();
}

void Animator::Update(float dt) {
    if (!_clip || _finished) return;
    // Negative steps and speeds count as 0, so time does not run backwards.
    _time += std::max(dt, 0.0f) * std::max(speed, 0.0f);
    // A long step may run through the end of a clip into the next one.
    for (int guard = 0; guard < 16 && _time >= _clip->length; ++guard) {
        if (_clip->loop) {
            // A 0.5 s loop at time 1.2 continues at 0.2. Zero length is handled apart, as fmod by
            // 0 gives NaN.
            _time = _clip->length > 0 ? std::fmod(_time, _clip->length) : 0.0f;
            break;
        }
        const float leftover = _time - _clip->length;
        _time = _clip->length;
        // The exact last pose is written before moving on, so properties the next clip does not
        // animate keep their end values.
        Apply();
        const AnimationClip* next = _clip->next.empty() ? nullptr : _playingFrom->FindClip(_clip->next);
        if (!next) {
            _finished = true;
            return;
        }
        Begin(next);
        // Begin has reset the time to 0, so the remainder is put back after it: 0.7 s into a 0.5 s
        // clip enters the next one at 0.2.
        _time = leftover;
    }
    Apply();
}

void Animator::Update() {
    Update(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnEnable() {
    // Begin sets _entered, so a clip started before the first enabling is not replaced by the
    // entry clip, and enabling again does not restart it.
    if (_entered || !controller || controller->entry.empty()) return;
    Play(controller->entry);
}

std::string_view Animator::CurrentClip() const {
    return _clip ? std::string_view(_clip->name) : std::string_view();
}

bool Animator::IsPlaying() const {
    return _clip && !_finished;
}

void Animator::Apply() {
    if (!_clip) return;
    auto& props = Properties();
    for (size_t i = 0; i < _clip->tracks.size() && i < _targets.size(); ++i) {
        // Targets are kept as ids and looked up on each pass, so a target that is no longer found
        // is skipped. The cast relies on Begin storing only ids of game objects.
        GameObject* target = static_cast<GameObject*>(Object::Find(_targets[i]));
        if (!target) continue;
        const AnimTrack& track = _clip->tracks[i];
        auto it = props.find(track.property);
        if (it == props.end()) continue;
        const glm::vec4 value = track.Sample(_time);
        for (auto& setter : it->second.setters) setter(*target, value);
    }
}

}  // namespace engine
