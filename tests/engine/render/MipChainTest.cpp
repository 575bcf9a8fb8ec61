/*
 * Checks the picture-shrinking function MipChain on small byte arrays, with no graphics device
 * needed. Each test passes tightly packed pixels, a width, a height and a channel count, and gets
 * the smaller levels back from largest to smallest, without the picture itself. The tests cover
 * the sizes, the averaged bytes and input that gives no levels.
 */
#include "engine/render/detail/MipChain.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace engine::detail {
namespace {

TEST(MipChain, LevelsAreSizedAsOpenGlSizesThemDownToOneTexel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    // Each side halves, rounding down, but never below 1: 6 x 3 becomes 3 x 1, then 1 x 1. A 1 x 1
    // picture has nothing below it, so its list is empty.
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {6, 3, {{3, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels(size_t(c.width) * size_t(c.height) * 4, 7);
        const std::vector<MipLevel> levels = MipChain(pixels, c.width, c.height, 4);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << " x " << c.height;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first)
                << c.width << " x " << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second)
                << c.width << " x " << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].pixels.size(), size_t(levels[i].width) * size_t(levels[i].height) * 4);
            // A flat picture stays flat all the way down.
            for (uint8_t v : levels[i].pixels) ASSERT_EQ(v, 7);
        }
    }
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfItsBlock) {
    // 4 x 2, one byte a texel: blocks {0, 10, 40, 50} and {100, 101, 200, 203}; the odd column of a
    // 3-wide picture is left out.
    const std::vector<uint8_t> wide = {0, 10, 100, 101, 40, 50, 200, 203};
    std::vector<MipLevel> levels = MipChain(wide, 4, 2, 1);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].pixels, (std::vector<uint8_t>{25, 151}));
    // The second level averages the first: (25 + 151) / 2 = 88.
    EXPECT_EQ(levels[1].pixels, (std::vector<uint8_t>{88}));

    const std::vector<uint8_t> odd = {10, 20, 255, 30, 40, 255};
    levels = MipChain(odd, 3, 2, 1);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].pixels, (std::vector<uint8_t>{25}));

    // Channels do not mix: two RGBA texels side by side over a side of 1.
    const std::vector<uint8_t> rgba = {255, 0, 10, 0, 0, 255, 11, 255};
    // Halves round up: 255 and 0 average 127.5 and give 128, while 10 and 11 give 11.
    levels = MipChain(rgba, 2, 1, 4);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].pixels, (std::vector<uint8_t>{128, 128, 11, 128}));
}

TEST(MipChain, APictureOfTheWrongSizeGivesNoLevels) {
    // One byte short of the 64 that 4 x 4 RGBA needs.
    const std::vector<uint8_t> pixels(4 * 4 * 4 - 1, 0);
    EXPECT_TRUE(MipChain(pixels, 4, 4, 4).empty());
    EXPECT_TRUE(MipChain(pixels, 0, 4, 4).empty());
}

}  // namespace
}  // namespace engine::detail
