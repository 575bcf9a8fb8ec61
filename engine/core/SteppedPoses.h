#pragma once
// The world poses a fixed-step simulation gave its bodies at its last two steps, kept so that a
// frame that falls between two steps can draw them between the two (World::FixedStepAlpha says
// how far). The physics writes it; the renderer reads it (engine/render/DrawnPose.h). Game logic
// never reads it: transforms hold the latest step's poses, and components, triggers and the
// camera's rules see those.
//
// Rules:
//  1. A tracked transform keeps its pose after the latest step that moved it ("after") and its
//     pose just before that step ("before").
//  2. Only the transforms moved by the latest step are between two poses (Between); the others are
//     drawn where they are.
//  3. A pose set by code (placing, reviving, restarting a level, a transform written while it is
//     simulated) resets the history (Reset): the transform is drawn where it is until a step moves
//     it, and then from there.
//  4. A transform changed since the step that moved it (its Version differs from the one that
//     step left) was moved by code afterwards: it is drawn where it is.
//
// One history is live at a time (Live()); the physics owns it. Main thread only.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Transform;

class SteppedPoses {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool operator==(const Pose&) const = default;
    };

    SteppedPoses();
    ~SteppedPoses();
    SteppedPoses(const SteppedPoses&) = delete;
    SteppedPoses& operator=(const SteppedPoses&) = delete;

    /// The live history (the one made last that still exists), or nullptr.
    static const SteppedPoses* Live();

    // ---- The simulation's side ----
    /// Code placed t at this world pose (rule 3); starts tracking t when it is not tracked yet.
    void Reset(const Transform& t, const glm::vec3& position, const glm::quat& rotation);
    /// t is no longer simulated: no history (its transform may go away right after).
    void Forget(const Transform& t);
    /// A step begins: no transform is between two poses until Record says so.
    void BeginStep();
    /// The step moved t to this world pose, and t's transform now holds it. Tracks t when needed
    /// (from this pose: a transform seen first here is not between two poses).
    void Record(const Transform& t, const glm::vec3& position, const glm::quat& rotation);

    // ---- The drawing side ----
    bool IsTracked(const Transform& t) const { return _entries.contains(&t); }
    /// The transforms the latest step moved (rule 2), by address; rule 4 is not applied here.
    std::span<const Transform* const> Moved() const { return _moved; }
    /// For a transform between two poses now (rules 2 and 4): true, with its pose before and after
    /// the latest step. False for every other transform.
    bool Between(const Transform& t, Pose& before, Pose& after) const;

private:
    struct Entry {
        Pose before, after;
        uint64_t version = 0;  // the transform's Version as the step that moved it left it
        bool moved = false;    // by the latest step
    };
    void Unmark(const Transform& t);

    std::unordered_map<const Transform*, Entry> _entries;
    std::vector<const Transform*> _moved;  // sorted by address
    SteppedPoses* _previous = nullptr;
};

}  // namespace engine
