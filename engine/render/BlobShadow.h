#pragma once
// A soft dark disc on the surface below a moving body: a cheap shadow that grounds the bottle.
//
// The surface height comes from the surface query when one is set (the game may answer it from
// its level or physics), otherwise from floorHeight. The disc shrinks and fades as the body rises,
// and is gone at fadeHeight above the surface or when the body is below the surface.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace engine {

class BlobShadow : public Component {
public:
    /// World units; the disc's radius when the body touches the surface.
    float radius = 0.3f;
    /// 0..1, darkness at contact.
    float opacity = 0.5f;
    /// World units above the surface where the shadow has faded out (> 0).
    float fadeHeight = 3.0f;
    /// World y of the surface when no surface query is set.
    float floorHeight = 0.0f;
    /// World offset from the object's position to the point the shadow hangs from.
    glm::vec3 offset{0.0f};

    /// Height of the nearest surface below a world point, or nothing when there is none.
    using SurfaceQuery = std::function<std::optional<float>(const glm::vec3& from)>;
    /// One query for every shadow; an empty function goes back to floorHeight.
    static void SetSurfaceQuery(SurfaceQuery query);

    struct Placement {
        glm::vec3 center{0.0f};  // on the surface
        float radius = 0.0f;
        float opacity = 0.0f;  // 0 when nothing is drawn
    };
    /// Where the disc goes this frame.
    Placement ComputePlacement() const;
    /// Where the disc goes for the object at that world position (drawing uses its drawn pose).
    Placement PlacementFrom(const glm::vec3& objectPosition) const;

    void OnEnable() override;
    void OnDisable() override;
    ~BlobShadow() override;
};

}  // namespace engine
