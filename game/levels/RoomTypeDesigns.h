#pragma once
// Dressing that follows the level's room type: the object carries several designs per room type
// as children named "<RoomType>_<n>" (switched off) beside a default one ("Default"). Each level
// build shows one design of the level's room type, drawn from the level's random stream, so a
// level always looks the same; a room type without designs keeps the default. The level title's
// poster and the finish area's dressing are made so.

#include "engine/core/Component.h"
#include "engine/core/RandomStream.h"
#include "game/data/RoomType.h"

#include <string>

namespace game {

class RoomTypeDesigns : public engine::Component {
public:
    /// Shows one of the room type's designs (or the default) and hides the others; the level's
    /// stream (LevelRandom::Stream) draws which.
    void Choose(RoomType type);
    /// The same with the draw from another stream.
    void ChooseFrom(RoomType type, engine::RandomStream& stream);
    /// The design shown ("" for the default picture).
    const std::string& Shown() const { return _shown; }

private:
    std::string _shown;
};

}  // namespace game
