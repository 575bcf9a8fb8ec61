#pragma once
// Something whose opacity can be animated (an image, a text, a group of widgets). Fade tweens
// placed by templates find it among the components of their object.

namespace engine {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    /// Opacity in [0, 1].
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
