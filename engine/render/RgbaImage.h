#pragma once
// An RGBA8 picture in memory, top row first: what a screenshot reads back and what PNG files
// hold. Colours are sRGB with straight alpha.

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    /// The pixel at (x, y) from the top left; transparent black outside the picture.
    glm::u8vec4 At(int x, int y) const;

    /// Writes a PNG file. false with a message naming the file and the reason when it fails.
    static bool WritePng(const std::string& path, const RgbaImage& image, std::string* error = nullptr);
    /// The largest PNG file read, and the most pixels decoded (checked from its header first; a
    /// 4096 x 4096 picture is 64 MiB in memory).
    static constexpr size_t MAX_PNG_BYTES = size_t(32) << 20;
    static constexpr uint64_t MAX_PNG_PIXELS = uint64_t(4096) * 4096;

    /// Reads a PNG file (any colour type becomes RGBA8); nothing and a message when it fails (one
    /// beyond either limit names the file and the limit).
    static std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
