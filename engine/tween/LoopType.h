#pragma once

namespace engine {

/// How a looping tween repeats: Restart jumps back to the start value and plays forward again;
/// Yoyo plays every other loop backwards, so the value swings between start and end.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
