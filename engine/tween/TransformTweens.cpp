/*
 * Builds tweens of a transform's position, rotation and scale from the manager's general getter
 * and setter tweens. Each function hands Tied a small maker; Tied finds the manager, turns the
 * transform into its object's id, and puts a target and a link on the tween the maker returns. The
 * getters and setters capture that id and look the transform up again at each call, so the
 * reference passed in is not kept.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// The transform is reached through its object's id, so a tween never touches a deleted object.
Transform* Alive(ObjectId id) {
    // The cast is unchecked, so id must belong to a GameObject; Tied takes it from t.gameObject().
    auto* o = static_cast<GameObject*>(Object::Find(id));
    return o ? &o->transform() : nullptr;
}

TweenManager* Manager() {
    TweenManager* m = TweenManager::Instance();
    if (!m) Log::Error("a transform tween was asked for with no tween manager running");
    return m;
}

template <typename Make>
Tween Tied(Transform& t, Make&& make) {
    TweenManager* m = Manager();
    // An empty handle ignores settings and control calls, so callers can chain on the result
    // without a check.
    if (!m) return {};
    const ObjectId id = t.gameObject().Id();
    // The target lets KillByTarget find the tween; the link ends it once the object is gone. The
    // makers dereference Alive(id) without a null check, so they depend on this link.
    return make(*m, id).SetTarget(id.Packed()).SetLink([id] { return Alive(id) != nullptr; });
}

}  // namespace

Tween TweenMove(Transform& t, const glm::vec3& end, float duration) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.ToVec3([id] { return Alive(id)->Position(); },
                        [id](const glm::vec3& v) { Alive(id)->SetPosition(v); }, end, duration);
    });
}

Tween TweenLocalMove(Transform& t, const glm::vec3& end, float duration) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.ToVec3([id] { return Alive(id)->LocalPosition(); },
                        [id](const glm::vec3& v) { Alive(id)->SetLocalPosition(v); }, end, duration);
    });
}

// The shortest arc is taken: going from 0 to 270 degrees about one axis turns 90 degrees
// backwards.
Tween TweenRotation(Transform& t, const glm::quat& end, float duration) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.ToRotation([id] { return Alive(id)->Rotation(); },
                            [id](const glm::quat& q) { Alive(id)->SetRotation(q); }, end, duration);
    });
}

Tween TweenLocalRotation(Transform& t, const glm::quat& end, float duration) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.ToRotation([id] { return Alive(id)->LocalRotation(); },
                            [id](const glm::quat& q) { Alive(id)->SetLocalRotation(q); }, end, duration);
    });
}

Tween TweenScale(Transform& t, const glm::vec3& end, float duration) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.ToVec3([id] { return Alive(id)->LocalScale(); },
                        [id](const glm::vec3& v) { Alive(id)->SetLocalScale(v); }, end, duration);
    });
}

// punch is an offset, not an end value: from scale 1, a punch of 0.2 swings towards 1.2 and
// settles on 1.
Tween TweenPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.Punch([id] { return Alive(id)->LocalScale(); },
                       [id](const glm::vec3& v) { Alive(id)->SetLocalScale(v); }, punch, duration, vibrato,
                       elasticity);
    });
}

Tween TweenPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
    return Tied(t, [&](TweenManager& m, ObjectId id) {
        return m.Punch([id] { return Alive(id)->LocalPosition(); },
                       [id](const glm::vec3& v) { Alive(id)->SetLocalPosition(v); }, punch, duration, vibrato,
                       elasticity);
    });
}

}  // namespace engine
