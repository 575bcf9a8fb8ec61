#pragma once
// One level for the level checker: a prepared room, or a composite level (catalog numbers laid out
// in one room type, as the level builder lays out a catalog entry).

#include "game/data/RoomType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelcheck {

struct LevelSpec {
    /// A prepared room's template path ("rooms/Bethroom_1.json"); empty for a composite level.
    std::string room;
    /// Composite: the catalog numbers, each indexing the full piece list.
    std::vector<int32_t> pieces;
    /// Composite: the entry's line in the shipped catalog; -1 for a candidate not in it.
    int catalogEntry = -1;
    /// Composite: the room type that plays it (the builder maps the numbers onto its pieces).
    game::RoomType type = game::RoomType::Undefined;

    bool IsComposite() const { return room.empty(); }
    /// "rooms/Bethroom_1.json", "catalog:17:Kitchen" or "pieces:0,13:Kitchen".
    std::string Name() const;

    static LevelSpec Prepared(std::string room);
    static LevelSpec CatalogEntry(int entry, std::vector<int32_t> pieces, game::RoomType type);
    static LevelSpec Candidate(std::vector<int32_t> pieces, game::RoomType type);
};

}  // namespace levelcheck
