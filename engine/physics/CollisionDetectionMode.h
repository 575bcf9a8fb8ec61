#pragma once

namespace engine {

enum class CollisionDetectionMode {
    /// Overlaps are found at each step's start pose; a fast thin body may pass through a thin one.
    Discrete,
    /// The body's motion over each step is swept against static and kinematic colliders, so it
    /// stops at a surface it would otherwise cross (meant for the few fast bodies, not for all).
    Continuous,
};

}  // namespace engine
