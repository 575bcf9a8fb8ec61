#pragma once
// The stored document of the saved game state: JSON text of one object whose members follow
// the order of GameData's fields. Integers, floats (always with a fraction: 1.0, not 1) and
// booleans are JSON numbers and literals; progressLvl is a number or null; LastActivity is ISO
// 8601 local time with fractional seconds and its UTC offset; enumerations are their integer
// values, except the keys of roomsProgress, which are room type names.

#include <string>
#include <string_view>
#include <vector>

namespace game::NSGameData {

class GameData;

class GameDataDocument {
public:
    enum class ReadStatus {
        Applied,   // the document's members are now in the state, but those in skipped
        NoObject,  // the text is empty or the JSON null: nothing was applied
        Failed,    // not JSON or not an object: nothing can be taken; see error
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Applied;
        /// What is wrong and where, when Failed.
        std::string error;
        /// When Applied: each member that could not be taken (wrong type, out of range) and why;
        /// those members keep the value they had in the state.
        std::vector<std::string> skipped;
        /// The names of those members, in the document's order.
        std::vector<std::string> skippedMembers;
    };

    /// The compact document of the whole state. Reading the progress level for LastRoomType
    /// derives progressLvl when it is none (after progressLvl itself was written as null).
    static std::string Write(GameData& state);
    /// Applies a document over the state (properties through their setters), member by member.
    /// Never throws. When it fails, the state may hold some of the document's members: discard it.
    static ReadResult Read(std::string_view text, GameData& state);
    /// Applies only the named members of a document over the state (the others are not looked
    /// at) and returns the names of those it took; one the document lacks or holds a value of
    /// that cannot be taken keeps its value in the state. Never throws.
    static std::vector<std::string> ReadMembers(std::string_view text, GameData& state,
                                                const std::vector<std::string>& members);

    /// The state a fresh GameData starts with: a member that no document can hold (a float
    /// that is infinite or NaN) is written as its value here.
    static const GameData& Defaults();

    /// Gives every float of compact JSON text that has an exponent but no point a fraction
    /// ("1e-05" becomes "1.0e-05"); other text is left as it is.
    static std::string WithFractions(std::string_view json);
    /// Replaces every number of JSON text beyond a double's range (1e400) by the largest double
    /// of its sign, which no member takes, and lists the numbers as they were; a JSON reader
    /// refuses the whole text over one such number.
    static std::string WithFiniteNumbers(std::string_view json, std::vector<std::string>& overflowing);
};

}  // namespace game::NSGameData
