#pragma once
// Game controller buttons the game reads, named as on SDL's standard controller layout (A at the
// bottom of the face buttons, B to its right). A and B also feed the tap and the back key
// (Input); the D-pad and the shoulders move between buttons on the screens; Start pauses play.

namespace engine {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

}  // namespace engine
