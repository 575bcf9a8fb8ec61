#pragma once
// The engine's own sprites (see SpriteLibrary.h): plain white, rounded rectangles and their
// outlines and shadows, circle, ring, dot, star and gradient.

#include "engine/ui/PaintedShape.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::detail {

/// The names, without parameters.
const std::vector<std::string>& BuiltInShapeNames();

/// Paints a built-in shape by name and numeric parameters. false for other names.
bool PaintBuiltInShape(std::string_view name, const std::vector<float>& params, PaintedShape& out);

}  // namespace engine::ui::detail
