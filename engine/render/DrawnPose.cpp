/*
 * Works out the matrices used for drawing, leaving the transforms untouched. Correction combines
 * two parts: the step interpolation of a simulated body at or above the transform, and a follow
 * offset registered for the current frame. FollowThisFrame stores links by object id in a list
 * shared by all callers, and FollowOffset walks up the parents to find one that applies. A link
 * has to be registered again on each frame it should act.
 */
#include "engine/render/DrawnPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/SteppedPoses.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct FollowLink {
    ObjectId follower, leader;
    glm::vec3 axes{0.0f};
    uint64_t frame = 0;
};

std::vector<FollowLink>& Links() {
    static std::vector<FollowLink> links;
    return links;
}

glm::mat4 PoseMatrix(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// The correction of the nearest simulated body at or above t (identity when it is not between two
// poses, or when none is above t).
glm::mat4 BodyCorrection(const Transform& t) {
    const SteppedPoses* poses = SteppedPoses::Live();
    if (!poses || poses->Moved().empty()) return glm::mat4(1.0f);
    const auto moved = poses->Moved();
    const Transform* body = nullptr;
    for (const Transform* a = &t; a; a = a->Parent()) {
        // The binary search relies on Moved() being sorted by transform address. Walking upwards
        // from t makes the nearest moved ancestor win.
        if (std::binary_search(moved.begin(), moved.end(), a)) {
            body = a;
            break;
        }
    }
    if (!body) return glm::mat4(1.0f);
    // A body below the one that moved is simulated on its own: its pose is what it is.
    for (const Transform* a = &t; a != body; a = a->Parent())
        if (poses->IsTracked(*a)) return glm::mat4(1.0f);
    SteppedPoses::Pose before, after;
    if (!poses->Between(*body, before, after)) return glm::mat4(1.0f);
    const World* world = World::Instance();
    // Without a world alpha is 1, which gives the after pose and so no correction.
    const float alpha = world ? world->FixedStepAlpha() : 1.0f;
    const glm::vec3 position = glm::mix(before.position, after.position, alpha);
    const glm::quat rotation = glm::normalize(glm::slerp(before.rotation, after.rotation, alpha));
    // Undoes the after pose, then applies the drawn one. Without rotation, with before x = 0,
    // after x = 1 and alpha 0.25, the body is drawn at 0.25 and the correction is a shift of
    // -0.75, so a child at x = 3 is drawn at 2.25.
    return PoseMatrix(position, rotation) * glm::inverse(PoseMatrix(after.position, after.rotation));
}

// The follow (a translation) that applies to t this frame, if any.
bool FollowOffset(const Transform& t, glm::vec3& offset) {
    auto& links = Links();
    if (links.empty()) return false;
    const uint64_t frame = Time::frameCount();
    // Links of earlier frames are dropped here, on lookup, so nobody has to unregister a follower.
    std::erase_if(links, [frame](const FollowLink& l) { return l.frame != frame; });
    for (const Transform* a = &t; a && !links.empty(); a = a->Parent()) {
        const ObjectId id = a->gameObject().Id();
        for (const FollowLink& l : links) {
            if (l.follower != id) continue;
            auto* leader = static_cast<GameObject*>(Object::Find(l.leader));
            if (!leader) return false;
            const Transform& lt = leader->transform();
            // Only the leader's body correction counts, not a follow of its own, so links never
            // chain or loop.
            const glm::vec3 drawn = glm::vec3(BodyCorrection(lt) * glm::vec4(lt.Position(), 1.0f));
            offset = (drawn - lt.Position()) * l.axes;
            return true;
        }
    }
    return false;
}

}  // namespace

glm::mat4 DrawnPose::Correction(const Transform& t) {
    glm::mat4 c = BodyCorrection(t);
    // The offset is along world axes, so it goes on the left, after the body correction.
    if (glm::vec3 offset; FollowOffset(t, offset)) c = glm::translate(glm::mat4(1.0f), offset) * c;
    return c;
}

glm::mat4 DrawnPose::Matrix(const Transform& t) {
    const SteppedPoses* poses = SteppedPoses::Live();
    // A shortcut for when neither part can apply; the full path would give the same matrix.
    if ((!poses || poses->Moved().empty()) && Links().empty()) return t.LocalToWorld();
    return Correction(t) * t.LocalToWorld();
}

glm::vec3 DrawnPose::Position(const Transform& t) {
    return glm::vec3(Matrix(t)[3]);
}

void DrawnPose::FollowThisFrame(const Transform& follower, const Transform& leader, const glm::vec3& axes) {
    auto& links = Links();
    const uint64_t frame = Time::frameCount();
    const ObjectId id = follower.gameObject().Id();
    std::erase_if(links, [&](const FollowLink& l) { return l.frame != frame || l.follower == id; });
    links.push_back({id, leader.gameObject().Id(), glm::clamp(axes, 0.0f, 1.0f), frame});
}

}  // namespace engine
