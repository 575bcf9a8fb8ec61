/*
 * Makes a uniquely named folder for a test and deletes it again in the destructor. A folder that
 * cannot be made throws, while errors during the clean-up are ignored. In between, operator/ and
 * Entries work from the path stored by the constructor.
 */
#include "tests/support/ScratchDir.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace support {

ScratchDir::ScratchDir(std::string_view prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : base) / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so on success pattern holds the real folder name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("could not make a scratch folder like " + pattern + ": " +
                                 std::generic_category().message(errno));
    _path = pattern;
}

ScratchDir::~ScratchDir() {
    // An exception leaving a destructor would end the program, so errors are collected in ec
    // instead of thrown.
    std::error_code ec;
    // Tests make folders read-only to provoke write failures; give them back before removing.
    fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator opens a subfolder only when it moves on, so granting access here lets it
        // into one that was closed.
        std::error_code ignored;
        if (it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(_path, ec);
}

std::string ScratchDir::operator/(std::string_view name) const {
    return _path + "/" + std::string(name);
}

std::vector<std::string> ScratchDir::Entries(std::string_view prefix) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_path, ec)) {
        std::string name = entry.path().filename().string();
        // Matches at position 0 only; an empty prefix matches each name.
        if (name.rfind(prefix, 0) == 0) names.push_back(std::move(name));
    }
    // A directory is read in no particular order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace support
