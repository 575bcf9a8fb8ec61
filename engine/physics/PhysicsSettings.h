#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Fixed choices of a PhysicsWorld, made when it is created.
struct PhysicsSettings {
    /// World gravity, units/s^2.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Two solids count as touching while a contact point is closer than this (world units),
    /// or while the solver pushes on it.
    float contactOffset = 0.01f;
    /// Constraint solver iterations per step.
    int solverIterations = 10;
    /// A dynamic body falls asleep after 2 s below both speeds (units/s, radians/s).
    float sleepLinearSpeed = 0.15f;
    float sleepAngularSpeed = 0.15f;
};

}  // namespace engine
