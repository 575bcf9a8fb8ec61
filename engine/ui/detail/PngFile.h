#pragma once
// Writing RGBA8 pictures as PNG files (libpng stays inside PngFile.cpp).

#include <cstdint>
#include <span>
#include <string>

namespace engine::ui::detail {

/// rgba holds width * height * 4 bytes, top row first. false with the reason in *error.
bool WriteRgbaPng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                  std::string* error);

}  // namespace engine::ui::detail
