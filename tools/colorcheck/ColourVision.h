#pragma once
// How a colour looks to people with one of the three kinds of dichromacy, and how far apart two
// colours look.
//
// The simulation is Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", at full severity: one 3 x 3 matrix per kind, applied
// to linear-light sRGB. Colours in and out are sRGB, 0..1 per channel.

#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace colorcheck {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

class ColourVision {
public:
    static constexpr std::array<Vision, 4> ALL = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                  Vision::Tritanopia};
    static std::string_view Name(Vision vision);

    /// The colour as seen with that vision (Normal returns it unchanged).
    static glm::dvec3 Simulate(glm::dvec3 srgb, Vision vision);
    /// The WCAG contrast ratio of the two colours' relative luminances, 1 (none) to 21.
    static double ContrastRatio(glm::dvec3 srgbA, glm::dvec3 srgbB);
    /// The CIE 1976 colour difference (Delta E*ab, CIELAB under D65): about 2.3 is just
    /// noticeable side by side; states told apart at a glance want well over 10.
    static double DeltaE(glm::dvec3 srgbA, glm::dvec3 srgbB);

    static double ToLinear(double c);
    static double ToSrgb(double c);
};

}  // namespace colorcheck
