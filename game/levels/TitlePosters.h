#pragma once
// The level title's poster: the sign carries several designs per room type (children named
// "<RoomType>_<n>", switched off) beside its own default picture ("Default"). Each level build
// shows one design of the level's room type, drawn from the level's random stream, so a level
// always wears the same poster; a room type without designs keeps the default picture.

#include "engine/core/Component.h"
#include "game/data/RoomType.h"

#include <string>

namespace game {

class TitlePosters : public engine::Component {
public:
    /// Shows one of the room type's designs (or the default) and hides the others.
    void Choose(RoomType type);
    /// The design shown ("" for the default picture).
    const std::string& Shown() const { return _shown; }

private:
    std::string _shown;
};

}  // namespace game
