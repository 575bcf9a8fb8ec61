/*
 * Makes the spec of a prepared room or a composite level and derives the text name that identifies
 * it; an empty `room` alone marks a composite, so the two kinds fill different fields.
 */
#include "tools/levelcheck/LevelSpec.h"

#include "game/bot/AutoPlayer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace levelcheck {

std::string LevelSpec::Name() const {
    if (!IsComposite()) return room;
    // Entry 0 is a valid line, so only a negative number falls through to the pieces form.
    if (catalogEntry >= 0) return game::AutoPlayer::CatalogRouteKey(catalogEntry, type);
    return fmt::format("pieces:{}:{}", fmt::join(pieces, ","), game::ROOM_TYPES.Name(type));
}

LevelSpec LevelSpec::Prepared(std::string room) {
    LevelSpec s;
    s.room = std::move(room);
    return s;
}

LevelSpec LevelSpec::CatalogEntry(int entry, std::vector<int32_t> pieces, game::RoomType type) {
    LevelSpec s;
    s.pieces = std::move(pieces);
    s.catalogEntry = entry;
    s.type = type;
    return s;
}

LevelSpec LevelSpec::Candidate(std::vector<int32_t> pieces, game::RoomType type) {
    LevelSpec s;
    s.pieces = std::move(pieces);
    s.type = type;
    return s;
}

}  // namespace levelcheck
