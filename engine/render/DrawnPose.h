#pragma once
// Where things are drawn. Simulated bodies move at the fixed step (50 a second) under frames that
// come at their own rate, so a body drawn where its transform is would stutter: some frames see
// no step, some two. A body moved by the latest step is drawn instead between its poses at the
// last two steps (position lerp, rotation slerp), as far as the frame is from the latest step
// towards the next (World::FixedStepAlpha): a steady step behind the simulation, never ahead of
// the latest step. What sits below the body is drawn with the same correction:
//     drawn = between(before, after, alpha) * inverse(after) * world
// A body at rest, or moved by code since its step, is drawn exactly where its transform is
// (engine/core/SteppedPoses.h has the rules), and so is everything else.
//
// Drawing only: the visibility pass, components, physics, triggers and the camera's rules all
// read transforms. Main thread; any phase, meant for the render phase.

#include <glm/glm.hpp>

namespace engine {

class Transform;

class DrawnPose {
public:
    /// What t's world matrix is multiplied by (on the left) to give the matrix it is drawn with:
    /// the correction of the nearest simulated body at or above t, and any follow below.
    static glm::mat4 Correction(const Transform& t);
    /// The world matrix t is drawn with.
    static glm::mat4 Matrix(const Transform& t);
    /// The world position t is drawn at.
    static glm::vec3 Position(const Transform& t);

    /// For the current frame only (Time::frameCount), follower and everything below it are drawn
    /// moved by as much as leader's drawn position is off its position, along the world axes
    /// whose component in `axes` is 1 (0 leaves that axis). A camera rig that keeps up with a
    /// simulated body calls it on each frame it does, so the body does not judder against the
    /// picture; the rig's transform, which the game's rules read, stays where they put it. A
    /// second call for the same follower in a frame replaces the first.
    static void FollowThisFrame(const Transform& follower, const Transform& leader, const glm::vec3& axes);
};

}  // namespace engine
