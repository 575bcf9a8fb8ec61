#pragma once
// The composite room pieces: room templates that composite levels are laid out from, all room
// types in one list. The composite level catalog's numbers index this list.
//
// Read from a JSON file (assets/data/CompositeLevels.json):
//   { "prefabs": ["rooms/composite/Bethroom_1.json", "rooms/composite/Kitchen_1.json", ...] }

#include "engine/core/FieldCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace game {

class CompositeLevels {
public:
    static constexpr const char* DEFAULT_PATH = "data/CompositeLevels.json";

    /// A piece list read from text. On any error the list is empty and error names the file and
    /// the item; the templates themselves are loaded only when used.
    struct LoadResult;

    static LoadResult Parse(std::string_view text, std::string_view fileForMessages);
    /// Reads the file at path under the library's search roots; its references are bound to the
    /// library, which must outlive them.
    static LoadResult LoadFrom(engine::TemplateLibrary& library, std::string_view path = DEFAULT_PATH);

    /// The piece templates, in catalog order.
    std::vector<engine::TemplateRef> prefabs;
};

struct CompositeLevels::LoadResult {
    CompositeLevels value;
    std::string error;
    bool Ok() const { return error.empty(); }
};

}  // namespace game
