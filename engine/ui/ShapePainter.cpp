#include "engine/ui/ShapePainter.h"

#include <cmath>

namespace engine::ui {

PaintedShape ShapePainter::Finish(glm::vec4 border) const {
    PaintedShape s;
    s.width = _w;
    s.height = _h;
    s.border = border;
    s.rgba.resize(_px.size() * 4);
    for (size_t i = 0; i < _px.size(); ++i) {
        const glm::vec4 c = _px[i];
        // Fully clear texels keep white so bilinear filtering never pulls in black.
        const glm::vec4 out = c.a > 0.0f ? c : glm::vec4(1, 1, 1, 0);
        for (int k = 0; k < 4; ++k)
            s.rgba[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255.0f));
    }
    return s;
}

}  // namespace engine::ui
