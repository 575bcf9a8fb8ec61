#pragma once
// How well each bottle skin stands out from the rooms it is played in.
//
// The rooms' surfaces come from the game scene's palettes (StateGameManager.levelColors): for each
// room type and each of its colour sets, the wall (its colour times the wallpapers' lightest and
// darkest tones, as the wall shader multiplies them) and the floor. A skin shows three colours
// where it meets them: its body (for a see-through body, what it holds seen through the wall),
// and its silhouette's line and band (BottleEdge), each laid over the body by its strength.
//
// The figure of a skin against a surface is the best WCAG contrast ratio any of the three makes
// with it, taken at the worst of the four visions (ColourVision): the shape reads when some part
// of its edge stands apart. MIN_CONTRAST is the 3:1 that WCAG 2.1 (1.4.11, non-text contrast)
// asks of a graphical object a player needs to see against the colours next to it; luminance
// contrast also survives the colour-vision deficiencies, which hue differences do not.

#include "tools/colorcheck/ColourVision.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {
struct PlayerData;
}

namespace colorcheck {

struct RoomSurface {
    std::string room;     // the room type's name
    int colourSet = 0;    // index in the room type's palette
    std::string surface;  // "wall", "wall pattern", "floor"
    glm::dvec3 colour{0.0};
};

struct SkinLook {
    std::string name;  // "BottleDefault (Water bottle)"
    glm::dvec3 body{0.0}, line{0.0}, band{0.0};
};

struct BottleVerdict {
    double contrast = 1.0;  // the figure (see above)
    double deltaE = 0.0;    // CIE76 of the part that gives the figure, in normal vision
    std::string part;       // "body", "line", "band"
    Vision worstVision = Vision::Normal;
};

class BottleContrast {
public:
    static constexpr double MIN_CONTRAST = 3.0;

    /// The surfaces of every room type's colour sets, from the scene document. Problems (no
    /// palettes, a colour that does not parse) go to errors, naming the file and the field; the
    /// readable surfaces are still returned.
    static std::vector<RoomSurface> Surfaces(const nlohmann::json& scene, const std::string& file,
                                             std::vector<std::string>& errors);
    /// The colours a skin shows at its edge.
    static SkinLook Look(const game::PlayerData& skin);
    static BottleVerdict Judge(const SkinLook& skin, const RoomSurface& surface);
};

}  // namespace colorcheck
