#pragma once
// One name table per enumeration: the names the saved document, the catalog files and the
// templates use for its values. Names are matched exactly (case-sensitive).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

template <typename E, size_t N>
struct EnumTable {
    std::array<std::pair<std::string_view, E>, N> entries;

    /// The value's name; empty for a value the table does not list.
    constexpr std::string_view Name(E value) const {
        for (const auto& [name, v] : entries)
            if (v == value) return name;
        return {};
    }
    /// The value of a name; std::nullopt for an unknown name.
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (const auto& [n, v] : entries)
            if (n == name) return v;
        return std::nullopt;
    }
    /// The names joined by ", ", for error messages.
    std::string NameList() const {
        std::string out;
        for (const auto& [name, v] : entries) {
            if (!out.empty()) out += ", ";
            out += name;
        }
        return out;
    }
    /// The table in the form engine::RegisterEnum takes.
    std::vector<std::pair<std::string, int64_t>> ForRegistry() const {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& [name, v] : entries) out.emplace_back(std::string(name), static_cast<int64_t>(v));
        return out;
    }
};

}  // namespace game
