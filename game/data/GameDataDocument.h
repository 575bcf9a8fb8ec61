#pragma once
// The stored document of the saved game state: JSON text of one object whose members follow
// the order of GameData's fields. Integers, floats (always with a fraction: 1.0, not 1) and
// booleans are JSON numbers and literals; progressLvl is a number or null; LastActivity is ISO
// 8601 local time with fractional seconds and its UTC offset; enumerations are their integer
// values, except the keys of roomsProgress, which are room type names.

#include <string>
#include <string_view>

namespace game::NSGameData {

class GameData;

class GameDataDocument {
public:
    enum class ReadStatus {
        Applied,   // the document's members are now in the state
        NoObject,  // the text is empty or the JSON null: nothing was applied
        Failed,    // not JSON, not an object, or a member of the wrong type; see error
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Applied;
        /// What is wrong and where, when Failed.
        std::string error;
    };

    /// The compact document of the whole state. Reading the progress level for LastRoomType
    /// derives progressLvl when it is none (after progressLvl itself was written as null).
    static std::string Write(GameData& state);
    /// Applies a document over the state (properties through their setters). When it fails,
    /// the state may hold some of the document's members: discard it.
    static ReadResult Read(std::string_view text, GameData& state);

    /// Gives every float of compact JSON text that has an exponent but no point a fraction
    /// ("1e-05" becomes "1.0e-05"); other text is left as it is.
    static std::string WithFractions(std::string_view json);
};

}  // namespace game::NSGameData
