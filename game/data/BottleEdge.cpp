#include "game/data/BottleEdge.h"

#include "game/data/BottleModel.h"

#include <algorithm>

namespace game {

namespace {

// The body's hue at full brightness (grey for a grey or black body).
glm::vec3 Hue(glm::vec3 c) {
    const float top = std::max({c.r, c.g, c.b});
    return top > 0.02f ? c / top : glm::vec3(1.0f);
}

}  // namespace

glm::vec3 BottleEdge::BodySeen(const BottleModel& model) {
    const glm::vec3 body(model.bodyColor);
    if (model.bodyColor.a >= 0.999f) return body;
    // The bottle's builder fills a see-through body with a darker liquid of the body's colour.
    return glm::mix(body * BottleModel::LIQUID_SHADE, body, model.bodyColor.a);
}

BottleEdge BottleEdge::Of(const BottleModel& model) {
    const glm::vec3 hue = Hue(glm::vec3(model.bodyColor));
    BottleEdge e;
    // Dark enough to hold 3:1 against the palest walls, with a trace of the body's hue.
    e.line = glm::vec4(hue * 0.12f, LINE_STRENGTH);
    e.band = glm::vec4(glm::mix(hue, glm::vec3(1.0f), 0.7f), BAND_STRENGTH);
    if (model.outlineColor.a > 0.0f) e.line = model.outlineColor;
    if (model.rimColor.a > 0.0f) e.band = model.rimColor;
    return e;
}

}  // namespace game
