#pragma once
// A picture: a sprite (see SpriteLibrary for the names) tinted by its colour, drawn stretched,
// nine-sliced or partly filled.
//
// Filled: fillAmount (0..1, clamped when drawn) of the picture is shown. Horizontal grows from
// fillOrigin Left or Right, Vertical from Bottom or Top, Radial360 sweeps around the centre
// starting at fillOrigin (Bottom, Right, Top or Left), clockwise or not. The sweep is measured
// on the picture's unit square, so 1/8 from Top clockwise reaches the top-right corner.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    /// Simple and Filled: fit the sprite's shape inside the rectangle, centred.
    bool preserveAspect = false;
    /// Sliced: the borders' size is divided by this (2 halves the corners).
    float pixelsPerUnitMultiplier = 1.0f;

    void SetSprite(std::string name) { sprite = std::move(name); }
    /// Stores the amount clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UiDrawList& out, const detail::Frame& frame, float groupAlpha) override;
};

}  // namespace engine::ui
