#pragma once
// The colours a bottle's silhouette is drawn with so that it stands out from every room: a dark
// line along the very edge and a light band just inside it. Against a light wall the line makes
// the edge; against a dark floor the band does. Each colour is RGBA in [0, 1], alpha its strength
// (how far it covers the surface's own colour at the edge).
//
// A skin's model may name either colour ("outlineColor", "rimColor" in the catalog); one left
// out follows from the body's colour: the line is the body's hue made very dark, the band the
// body's hue made very pale.

#include <glm/glm.hpp>

namespace game {

struct BottleModel;

struct BottleEdge {
    /// Strengths of the colours that follow from the body.
    static constexpr float LINE_STRENGTH = 1.0f;
    static constexpr float BAND_STRENGTH = 0.85f;

    glm::vec4 line{0.0f};
    glm::vec4 band{0.0f};

    /// The edge colours of a model: its own where it names them (alpha above 0), else derived.
    static BottleEdge Of(const BottleModel& model);
    /// What most of the body shows from a distance: the body's colour, or for a see-through body
    /// what it holds seen through its wall (opaque).
    static glm::vec3 BodySeen(const BottleModel& model);
};

}  // namespace game
