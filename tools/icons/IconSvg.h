#pragma once
// The icon's shapes as a scalable SVG document (hicolor's "scalable" size).

#include "tools/icons/IconDesign.h"

#include <string>
#include <vector>

namespace icons {

class IconSvg {
public:
    /// The SVG text: a viewBox of 0..VIEW_SIZE, one path per shape in paint order.
    static std::string Document(const std::vector<IconShape>& shapes);
    static constexpr int VIEW_SIZE = 512;
};

}  // namespace icons
