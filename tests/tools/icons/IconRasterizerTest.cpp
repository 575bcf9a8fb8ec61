// The icon's pictures: coverage that is exact where it can be, and a design that stays a bottle
// on a tile at every size.

#include "tools/icons/IconDesign.h"
#include "tools/icons/IconRasterizer.h"
#include "tools/icons/IconSvg.h"
#include "tools/icons/PathBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace icons {
namespace {

TEST(IconRasterizerTest, CoverageIsTheShareOfEachPixelInside) {
    // A square from 0.25 to 0.75 of a 16-pixel picture covers pixels 4..11 whole; moved by a
    // quarter pixel, its edge pixels are a quarter or three quarters inside.
    const struct {
        double shift;  // in pixels, to the right
        float left, inside, right;
    } cases[] = {{0.0, 1.0f, 1.0f, 0.0f}, {0.25, 0.75f, 1.0f, 0.25f}, {0.5, 0.5f, 1.0f, 0.5f}};
    for (const auto& c : cases) {
        const double s = c.shift / 16;
        const std::vector<glm::dvec2> square{
            {0.25 + s, 0.25}, {0.75 + s, 0.25}, {0.75 + s, 0.75}, {0.25 + s, 0.75}};
        const std::vector<float> coverage = IconRasterizer::Coverage(square, 16);
        const int row = 8 * 16;
        EXPECT_NEAR(coverage[row + 4], c.left, 1e-4) << c.shift;
        EXPECT_NEAR(coverage[row + 8], c.inside, 1e-4) << c.shift;
        EXPECT_NEAR(coverage[row + 12], c.right, 1e-4) << c.shift;
        EXPECT_NEAR(coverage[3 * 16 + 8], 0.0f, 1e-4) << "above the square";
        EXPECT_NEAR(std::accumulate(coverage.begin(), coverage.end(), 0.0), 64.0, 1e-3) << c.shift;
    }
}

TEST(IconRasterizerTest, AWindingInEitherDirectionFillsTheSameArea) {
    std::vector<glm::dvec2> circle = PathBuilder::RoundedRect({0.1, 0.1}, {0.9, 0.9}, 0.4);
    const std::vector<float> clockwise = IconRasterizer::Coverage(circle, 32);
    std::reverse(circle.begin(), circle.end());
    const std::vector<float> counter = IconRasterizer::Coverage(circle, 32);
    const double area = std::accumulate(clockwise.begin(), clockwise.end(), 0.0) / (32.0 * 32.0);
    EXPECT_NEAR(area, 3.14159265 * 0.4 * 0.4, 0.002);
    EXPECT_EQ(clockwise, counter);
}

TEST(IconRasterizerTest, EverySizeShowsTheBottleOnAnOpaqueTileWithClearCorners) {
    const std::vector<IconShape> design = HouseflipIcon();
    auto shape = [&](const std::string& name) {
        for (const IconShape& s : design)
            if (s.name == name) return s;
        ADD_FAILURE() << "no shape " << name;
        return IconShape{};
    };
    const glm::u8vec4 glass = shape("bottle").colour;
    for (int size : {16, 24, 48, 256}) {
        const engine::RgbaImage image = IconRasterizer::Paint(design, size);
        ASSERT_EQ(image.width, size);
        EXPECT_EQ(image.At(0, 0).a, 0) << size << ": the tile's corners are rounded off";
        EXPECT_EQ(image.At(size - 1, size - 1).a, 0) << size;
        EXPECT_EQ(image.At(size / 2, size / 10).a, 255) << size << ": the tile is opaque";
        // Enough pixels of the glass colour to read as a bottle, even at 16 pixels.
        int glassPixels = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) glassPixels += image.At(x, y) == glass;
        EXPECT_GT(glassPixels, size * size / 20) << size;
    }
}

TEST(IconRasterizerTest, TheSvgHoldsEveryShapeInPaintOrder) {
    const std::vector<IconShape> design = HouseflipIcon();
    const std::string svg = IconSvg::Document(design);
    size_t at = 0;
    for (const IconShape& s : design) {
        std::string name = s.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        at = svg.find("class=\"" + name + "\"", at);
        ASSERT_NE(at, std::string::npos) << s.name;
    }
    EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace icons
