#pragma once
// Whole-file reads and writes for tests that prepare or inspect files.

#include <fstream>
#include <sstream>
#include <string>

namespace support {

/// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Replaces the file's content with text (creates it; the folder must exist).
inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace support
