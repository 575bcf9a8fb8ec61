#pragma once
// The window the UI lays out for: its size and safe area in window pixels. The window host
// writes it whenever the drawable size changes (tests write it directly); every canvas reads it.
// Main thread only. Until set: 1080 x 1920 with the whole window safe.

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine::ui {

class UiScreen {
public:
    /// Window pixels; values below 1 are raised to 1. Resets the safe area to the whole window.
    static void SetSize(int widthPx, int heightPx);
    static glm::ivec2 Size();
    /// The part of the window not covered by notches or rounded corners, in window pixels
    /// (origin top left); clipped to the window.
    static void SetSafeArea(const UiRect& rectPx);
    static UiRect SafeArea();
};

}  // namespace engine::ui
