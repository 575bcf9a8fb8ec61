#pragma once
// The screen the game draws on: the play area inside the window's drawable surface.
//
// The play area is portrait: when the window is wider than 9:16 the play area keeps that shape,
// centred, with bars on both sides; taller windows use the whole surface (cameras widen their
// view for them). Width() and Height() are the play area's size in drawable pixels (which on a
// high-DPI screen are smaller than window coordinates); every screen position the engine hands
// out (pointer, world-to-screen) is in these pixels, origin at the play area's top left.
//
// The UI lays out against a reference screen of 1080 x 1920 scaled by Width() / 1080.
// Written by the window (or a test) whenever the surface changes; main thread only.

#include "engine/render/PixelRect.h"

#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    static constexpr int REFERENCE_WIDTH = 1080;
    static constexpr int REFERENCE_HEIGHT = 1920;
    /// The play area is never wider than this (width / height).
    static constexpr float WIDEST_ASPECT = 9.0f / 16.0f;

    static int Width();
    static int Height();
    /// The play area within the drawable surface.
    static PixelRect PlayArea();
    static int DrawableWidth();
    static int DrawableHeight();
    /// Drawable pixels per window coordinate (2 on a typical high-DPI screen).
    static float PixelsPerPoint();
    /// The part of the play area not covered by notches; the whole play area on desktop.
    static PixelRect SafeArea();

    /// Window coordinates (as the windowing system reports the pointer) to play-area pixels.
    static glm::vec2 WindowToScreen(const glm::vec2& windowPoint);
    /// Screen pixels per reference unit.
    static float ReferenceScale();
    static glm::vec2 ScreenToReference(const glm::vec2& screenPoint);
    static glm::vec2 ReferenceToScreen(const glm::vec2& referencePoint);

    /// Sets the drawable surface (sizes below 1 are raised to 1) and recomputes the play area.
    static void SetDrawableSize(int width, int height, float pixelsPerPoint = 1.0f);
};

}  // namespace engine
