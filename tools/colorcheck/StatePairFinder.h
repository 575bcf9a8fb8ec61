#pragma once
// Finds the colour pairs that tell UI states apart in a screen template, where the colours are
// data of the template:
//
//   progress fills   an Image of imageType "Filled" against what is drawn behind it
//   switches         a Toggle's trackOnColor against its trackOffColor
//   buttons          a ColorTint Button's normalColor against its disabledColor (on its graphic)
//   badges, marks    an object a screen component shows for a state (a field naming a badge,
//                    notification, ads count, lock, border or current mark) against what is behind it
//   paired objects   two objects a component swaps for a state (fields xEnabled... / xDisabled...,
//                    active... / inactive...)
//
// "Behind" is the template's own drawing order: a backdrop, then each ancestor's Image, then the
// Images of the earlier siblings, each laid over the last by its alpha.

#include "tools/colorcheck/UiColourPair.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace colorcheck {

class StatePairFinder {
public:
    /// What a screen is laid over where nothing of its own is behind (the game's 3D view).
    static constexpr glm::dvec3 DEFAULT_BACKDROP{0.5, 0.5, 0.5};

    /// The pairs of one template document; file names it in the pairs and in errors (a colour
    /// that does not parse, a reference to no object), which go to *errors and skip that pair.
    static std::vector<UiColourPair> Find(const nlohmann::json& document, const std::string& file,
                                          std::vector<std::string>& errors,
                                          glm::dvec3 backdrop = DEFAULT_BACKDROP);
};

}  // namespace colorcheck
