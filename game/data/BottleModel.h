#pragma once
// The description of a bottle skin's 3D model, from which a lathe mesh is built.
//
// Units are world units; the model stands on its origin with y up. The whole bottle (body and
// cap) is about one unit tall.

#include "game/data/EBottleFinish.h"
#include "game/data/ECapShape.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

struct BottleModel {
    /// What the bottle is, in words ("Soda bottle"); for tools and debug views only.
    std::string name;
    /// The body's outline as (radius, height) points from the bottom centre outwards and up to the
    /// top centre of the neck: at least 3 points, the first and the last with radius 0, radii in
    /// [0, 0.5], heights never decreasing.
    std::vector<glm::vec2> profile;
    /// Points around the axis: 32 is round, a handful gives a cut, faceted body. 3 to 128.
    int segments = 32;
    /// Colours as RGBA in [0, 1], as materials take them; the body's alpha below 1 is see-through.
    glm::vec4 bodyColor{1.0f};
    glm::vec4 labelColor{1.0f};
    glm::vec4 capColor{1.0f};
    /// The label wraps the body between these heights (bottom, top); equal heights: no label.
    glm::vec2 labelBand{0.0f};
    ECapShape capShape = ECapShape::Screw;
    /// How tall the cap stands above the neck's top; its radius follows the neck.
    float capHeight = 0.0f;
    EBottleFinish finish = EBottleFinish::Plastic;
    /// The silhouette's line and the band inside it (see BottleEdge), alpha the strength; alpha 0
    /// (the default) takes the colours that follow from the body.
    glm::vec4 outlineColor{0.0f};
    glm::vec4 rimColor{0.0f};

    /// How much darker than the body what a see-through bottle holds is.
    static constexpr float LIQUID_SHADE = 0.82f;

    /// The height of the body's top (the profile's last point).
    float NeckTop() const { return profile.empty() ? 0.0f : profile.back().y; }
    /// The radius of the neck just below its top: the last profile point with a radius.
    float NeckRadius() const {
        for (auto it = profile.rbegin(); it != profile.rend(); ++it)
            if (it->x > 0.0f) return it->x;
        return 0.0f;
    }
    /// Body and cap together.
    float TotalHeight() const { return NeckTop() + capHeight; }
};

}  // namespace game
