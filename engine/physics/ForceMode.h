#pragma once
// How Rigidbody::AddForce and Rigidbody::AddTorque read their vector. Every mode acts at the
// start of the next physics step (not at once), and does nothing on a kinematic body.

namespace engine {

enum class ForceMode {
    /// Mass units x units/s^2, over one step: dv = F / m * dt (a continuous force for one step).
    Force,
    /// Units/s^2 over one step, whatever the mass: dv = a * dt.
    Acceleration,
    /// Mass units x units/s, at once: dv = J / m.
    Impulse,
    /// Units/s, at once, whatever the mass: dv = dv.
    VelocityChange,
};

}  // namespace engine
