/*
 * Works in linear light: Simulate, ContrastRatio and DeltaE all undo the sRGB encoding through
 * Linear before they apply their weights, because the matrices and sums hold for amounts of light
 * and not for encoded values. Simulate encodes its result again, so its output can be passed
 * straight to the other two. Nothing here keeps state, so calls can come in any order.
 */
#include "tools/colorcheck/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace colorcheck {

namespace {

// Rows give the output red, green, blue from the input's linear red, green and blue.
constexpr double PROTANOPIA[3][3] = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
// Each row adds up to 1 within rounding, here 0.367322 + 0.860646 - 0.227968 = 1, so greys stay
// grey under the simulation.
constexpr double DEUTERANOPIA[3][3] = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr double TRITANOPIA[3][3] = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

glm::dvec3 Linear(glm::dvec3 srgb) {
    return {ColourVision::ToLinear(srgb.r), ColourVision::ToLinear(srgb.g), ColourVision::ToLinear(srgb.b)};
}

double Luminance(glm::dvec3 srgb) {
    const glm::dvec3 l = Linear(srgb);
    // The weights add up to 1, so black gives 0 and white 1, which is what bounds ContrastRatio at
    // 1.05 / 0.05 = 21.
    return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b;
}

glm::dvec3 Lab(glm::dvec3 srgb) {
    const glm::dvec3 l = Linear(srgb);
    // sRGB (D65) to XYZ, then to CIELAB against the D65 white.
    const double x = (0.4124564 * l.r + 0.3575761 * l.g + 0.1804375 * l.b) / 0.95047;
    const double y = 0.2126729 * l.r + 0.7151522 * l.g + 0.0721750 * l.b;
    const double z = (0.0193339 * l.r + 0.1191920 * l.g + 0.9503041 * l.b) / 1.08883;
    // Near black a straight line replaces the cube root, whose slope grows without limit there. At
    // t = 0 it gives 16 / 116, so L comes out as exactly 116 * 16 / 116 - 16 = 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

std::string_view ColourVision::Name(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

double ColourVision::ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ColourVision::ToSrgb(double c) {
    // The matrices can leave the displayable range: pure red under protanopia has a linear blue of
    // -0.003882, which becomes 0 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

glm::dvec3 ColourVision::Simulate(glm::dvec3 srgb, Vision vision) {
    const double(*m)[3] = vision == Vision::Protanopia     ? PROTANOPIA
                          : vision == Vision::Deuteranopia ? DEUTERANOPIA
                          : vision == Vision::Tritanopia   ? TRITANOPIA
                                                           : nullptr;
    // Normal has no matrix. Leaving early also spares the colour the clamp and the rounding of a
    // trip through linear light.
    if (!m) return srgb;
    const glm::dvec3 l = Linear(srgb);
    glm::dvec3 out;
    for (int row = 0; row < 3; ++row) out[row] = ToSrgb(m[row][0] * l.r + m[row][1] * l.g + m[row][2] * l.b);
    return out;
}

double ColourVision::ContrastRatio(glm::dvec3 srgbA, glm::dvec3 srgbB) {
    const double a = Luminance(srgbA), b = Luminance(srgbB);
    // The lighter colour goes on top, so the order of the arguments does not matter, and the 0.05
    // keeps the divisor above zero for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double ColourVision::DeltaE(glm::dvec3 srgbA, glm::dvec3 srgbB) {
    return glm::length(Lab(srgbA) - Lab(srgbB));
}

}  // namespace colorcheck
