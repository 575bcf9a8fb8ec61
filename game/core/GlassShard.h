#pragma once
// One piece of a broken bottle's wall: a thin plate between two outlines, the outside of the
// glass and the inside. When created it gives its object's MeshRenderer the plate's mesh (flat
// faces, so the pieces glint as they tumble); the collider that matches is part of the template.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class GlassShard : public engine::Component {
public:
    /// The outside face's corners in the object's local units, in order around the face,
    /// counter-clockwise seen from outside the glass: at least 3, forming a convex outline.
    std::vector<glm::vec3> outer;
    /// The inside face's corners, one for each corner of `outer`, in the same order. Outlines of
    /// different lengths, or shorter than 3, are logged and give the renderer no mesh.
    std::vector<glm::vec3> inner;

    void Awake() override;
};

}  // namespace game
