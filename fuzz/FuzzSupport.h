#pragma once
// What every fuzz target shares: a quiet log (the loaders log every complaint, which is the
// point, but a terminal full of them hides libFuzzer's own report) and a scratch folder for the
// loaders that read files rather than text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

/// Log lines are still formatted and written (that code runs too), but go nowhere.
void QuietLog();

/// A folder of this process under $TMPDIR (or /tmp), made on first use and removed at exit.
const std::string& ScratchDir();

/// Replaces the file at path with data.
void WriteFile(const std::string& path, std::string_view data);

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
