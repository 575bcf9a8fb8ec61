/*
 * Turns a GameData into JSON text and applies such text to a GameData again. The table in
 * Members() pairs each stored name with a function that writes it and one that reads it, both
 * built on a Codec for the value's type. Write() walks the table in order; Read() and
 * ReadMembers() look its names up in the parsed object. A codec reports a bad value as a text, so
 * one refused member does not stop the others. Numbers are adjusted in the text itself, before
 * parsing by WithFiniteNumbers() and after dumping by WithFractions().
 */
#include "game/data/GameDataDocument.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

namespace game::NSGameData {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Each codec writes a value and reads it back; Read returns an empty text when fine, else what
// is wrong.
template <typename T>
struct Codec;

// Accepts a number in whichever of the three JSON number forms it was parsed, as long as it is
// whole and fits an int. The target is assigned on success alone, so a refused value leaves the
// default in place.
template <>
struct Codec<int> {
    static OrderedJson Write(int v) { return v; }
    static std::string Read(const Json& j, int& out) {
        // nlohmann parses a literal without a minus sign as unsigned, and is_number_integer()
        // holds for it too, so this test has to come first: 18446744073709551615 fetched as
        // int64_t would turn into -1 and pass the range check.
        if (j.is_number_unsigned()) {  // beyond int64_t's range as a signed number
            if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(j.get<uint64_t>());
                return {};
            }
            return fmt::format("{} is out of the range of a 32-bit integer", j.dump());
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(v);
                return {};
            }
            return fmt::format("{} is out of the range of a 32-bit integer", j.dump());
        }
        // Integer literals too long for 64 bits also arrive here, because the parser falls back to
        // a double for them.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // Checked before the conversion, which is undefined for a number an int cannot hold.
            if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
                return fmt::format("{} is out of the range of a 32-bit integer", j.dump());
            // 5.0 survives the round trip through int and is taken as 5; 5.5 comes back as 5,
            // differs, and falls through to the complaint below.
            if (d == static_cast<double>(static_cast<int>(d))) {
                out = static_cast<int>(d);
                return {};
            }
        }
        return fmt::format("expected a whole number, found {}", j.dump());
    }
};

// Strict on purpose of type: the numbers 0 and 1 are refused, not converted.
template <>
struct Codec<bool> {
    static OrderedJson Write(bool v) { return v; }
    static std::string Read(const Json& j, bool& out) {
        if (!j.is_boolean()) return fmt::format("expected true or false, found {}", j.dump());
        out = j.get<bool>();
        return {};
    }
};

template <>
struct Codec<float> {
    // The shortest text that reads back as the same float, as a double: 0.3f is written 0.3.
    static OrderedJson Write(float v) {
        // One byte is held back from to_chars, which writes no terminator, so that strtod can be
        // given a terminated text.
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, v);
        if (ec != std::errc()) return static_cast<double>(v);
        *end = '\0';
        // Widening 0.3f directly would give about 0.30000001192, and the dump would print those
        // extra digits.
        return std::strtod(buffer, nullptr);
    }
    static std::string Read(const Json& j, float& out) {
        if (!j.is_number()) return fmt::format("expected a number, found {}", j.dump());
        // The shortest text of FLT_MAX (3.4028235e+38) reads as a double a little beyond it: what
        // rounds to FLT_MAX is taken, what rounds to infinity is not.
        constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
        // FLT_MAX is 2^128 - 2^104 and its step is 2^104, so the limit is 2^128 - 2^103. A double
        // exactly there lies midway and rounds to infinity, which is why the comparison below is
        // strict.
        static const double beyondFloat = FLOAT_MAX + std::ldexp(1.0, 103);  // FLT_MAX plus half its step
        const double d = j.get<double>();
        // Written as a negated comparison so that a NaN, for which every ordering test is false,
        // is refused as well.
        if (!(std::abs(d) < beyondFloat)) return fmt::format("{} is out of the range of a float", j.dump());
        // The clamp brings values such as 3.4028235e38, slightly above FLT_MAX, back into range
        // before the conversion.
        out = static_cast<float>(std::clamp(d, -FLOAT_MAX, FLOAT_MAX));
        return {};
    }
};

template <>
struct Codec<std::string> {
    static OrderedJson Write(const std::string& v) { return v; }
    static std::string Read(const Json& j, std::string& out) {
        if (j.is_null()) return {};  // a missing text keeps its default
        if (!j.is_string()) return fmt::format("expected a text, found {}", j.dump());
        out = j.get<std::string>();
        return {};
    }
};

// Null is a value of its own here: it empties the optional, which for progressLvl means that the
// level is derived again from roomsProgress.
template <>
struct Codec<std::optional<int>> {
    static OrderedJson Write(const std::optional<int>& v) {
        return v ? OrderedJson(*v) : OrderedJson(nullptr);
    }
    static std::string Read(const Json& j, std::optional<int>& out) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        // Read into a local first, so a refused number leaves the optional as it was.
        int v = 0;
        if (std::string error = Codec<int>::Read(j, v); !error.empty()) return error;
        out = v;
        return {};
    }
};

// Stored as the enum's number. Reading does not check it against the table of types, so a number
// without a name is kept as it is.
template <>
struct Codec<EPlayerType> {
    static OrderedJson Write(EPlayerType v) { return static_cast<int32_t>(v); }
    static std::string Read(const Json& j, EPlayerType& out) {
        int v = 0;
        if (std::string error = Codec<int>::Read(j, v); !error.empty()) return error;
        out = static_cast<EPlayerType>(v);
        return {};
    }
};

template <>
struct Codec<TimePoint> {
    static OrderedJson Write(TimePoint v) { return FormatLocalIsoDateTime(ClampToStoredTimes(v)); }
    static std::string Read(const Json& j, TimePoint& out) {
        if (!j.is_string()) return fmt::format("expected a date and time text, found {}", j.dump());
        std::optional<TimePoint> t = ParseIsoDateTime(j.get<std::string>());
        if (!t) return fmt::format("'{}' is not an ISO 8601 date and time", j.get<std::string>());
        out = *t;
        return {};
    }
};

// The list is taken as a whole or not at all: records gather in a local vector, and one bad item
// refuses the member and leaves the target unchanged. Fields missing from an item keep the
// defaults of PlayerStateData, and unknown fields are ignored.
template <>
struct Codec<std::vector<PlayerStateData>> {
    static OrderedJson Write(const std::vector<PlayerStateData>& records) {
        OrderedJson list = OrderedJson::array();
        for (const PlayerStateData& r : records) {
            OrderedJson o = OrderedJson::object();
            o["PlayerType"] = Codec<EPlayerType>::Write(r.PlayerType);
            o["isUnlocked"] = r.isUnlocked;
            o["adsShowed"] = r.adsShowed;
            list.push_back(std::move(o));
        }
        return list;
    }
    static std::string Read(const Json& j, std::vector<PlayerStateData>& out) {
        if (j.is_null()) {  // no list: the load builds one
            out.clear();
            return {};
        }
        if (!j.is_array()) return fmt::format("expected a list, found {}", j.dump());
        std::vector<PlayerStateData> records;
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& item = j[i];
            if (!item.is_object()) return fmt::format("[{}]: expected an object, found {}", i, item.dump());
            PlayerStateData r;
            // Holds the first complaint about this item; the later fields are read only while it
            // is empty, so they cannot overwrite it.
            std::string error;
            if (auto it = item.find("PlayerType"); it != item.end())
                error = Codec<EPlayerType>::Read(*it, r.PlayerType);
            if (auto it = item.find("isUnlocked"); error.empty() && it != item.end())
                error = Codec<bool>::Read(*it, r.isUnlocked);
            if (auto it = item.find("adsShowed"); error.empty() && it != item.end())
                error = Codec<int>::Read(*it, r.adsShowed);
            // The index helps to find the record in the log. Read() puts the member's name in
            // front, as in "member bottlesStates: [2]: expected true or false, found 1".
            if (!error.empty()) return fmt::format("[{}]: {}", i, error);
            records.push_back(r);
        }
        out = std::move(records);
        return {};
    }
};

template <>
struct Codec<std::map<RoomType, int>> {
    static OrderedJson Write(const std::map<RoomType, int>& rooms) {
        OrderedJson o = OrderedJson::object();
        for (const auto& [room, value] : rooms) {
            std::string_view name = ROOM_TYPES.Name(room);
            // A room without a name in ROOM_TYPES is written as its number, so its count is not
            // lost; Read below accepts both forms.
            o[name.empty() ? std::to_string(static_cast<int32_t>(room)) : std::string(name)] = value;
        }
        return o;
    }
    // The document's entries are added to the map, replacing those with the same room.
    static std::string Read(const Json& j, std::map<RoomType, int>& out) {
        if (j.is_null()) return {};
        if (!j.is_object()) return fmt::format("expected an object of room types, found {}", j.dump());
        // Works on a copy, so one bad entry refuses the whole object and leaves the map as it was.
        // Starting from the current map keeps rooms the document does not mention.
        std::map<RoomType, int> merged = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::optional<RoomType> room = ROOM_TYPES.Parse(it.key());
            // A room type the table does not name is written as its number.
            int32_t number = 0;
            const char* const end = it.key().data() + it.key().size();
            // The whole key has to be consumed: "12" is taken as room 12, while "12x" stops at the
            // x and is refused. The empty key needs its own test, because there the end is reached
            // without any digit.
            if (!room && std::from_chars(it.key().data(), end, number).ptr == end && !it.key().empty())
                room = static_cast<RoomType>(number);
            if (!room) return fmt::format("'{}' is not a room type ({})", it.key(), ROOM_TYPES.NameList());
            int value = 0;
            if (std::string error = Codec<int>::Read(it.value(), value); !error.empty())
                return fmt::format("{}: {}", it.key(), error);
            // Should a name and a number stand for the same room, the key that sorts later wins,
            // since Json iterates its keys in sorted order.
            merged[*room] = value;
        }
        out = std::move(merged);
        return {};
    }
};

/// One member of the document: how to write it from the state and read it into the state.
struct Member {
    const char* name;
    // Takes the state as non-const because writing LastRoomType may fill in progressLvl.
    std::function<OrderedJson(GameData&)> write;
    std::function<std::string(GameData&, const Json&)> read;
};

// GameData's constructor is private and its friend is GameDataDocument, so the helpers in this
// namespace have to fetch the defaults through that class.
const GameData& Defaults() {
    return GameDataDocument::Defaults();
}

// Makes the table entry for a public data member. The name pointer is captured as it is, so it has
// to outlive the table, as the string literals in Members() do.
template <typename T>
Member Field(const char* name, T GameData::*field) {
    return {name,
            [=](GameData& g) {
                // Codec<float> refuses a null, so without this the next load would count the
                // member as skipped and set the whole document aside. The default is a value that
                // reads back.
                if constexpr (std::is_same_v<T, float>) {
                    // JSON has no infinity or NaN: written, it would read back as a null.
                    if (!std::isfinite(g.*field)) {
                        engine::Log::Error(
                            "saved game state: member {} is {}, which a document cannot hold; "
                            "{} is written instead",
                            name, g.*field, Defaults().*field);
                        return Codec<T>::Write(Defaults().*field);
                    }
                }
                return Codec<T>::Write(g.*field);
            },
            [field](GameData& g, const Json& j) { return Codec<T>::Read(j, g.*field); }};
}

// Makes the table entry for a value reached through a getter and a setter. Some setters raise
// events; the states that Load() reads into are newly made, so no listener is attached yet.
template <typename T>
Member Property(const char* name, T (GameData::*get)() const, void (GameData::*set)(T)) {
    return {name, [get](GameData& g) { return Codec<T>::Write((g.*get)()); },
            [set](GameData& g, const Json& j) {
                // The value is read into a local first, so the setter is not called with one that
                // was refused.
                T value{};
                std::string error = Codec<T>::Read(j, value);
                if (error.empty()) (g.*set)(value);
                return error;
            }};
}

// The rows fix both the names and their order in the document. A new GameData member is not saved
// until it has a row here, and after a name is changed, values stored under the old one are
// ignored as unknown.
const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        Field("GamesInSession", &GameData::GamesInSession),
        Field("VipGems", &GameData::VipGems),
        Field("progressLvl", &GameData::progressLvl),
        Field("Played", &GameData::Played),
        Field("LastActivity", &GameData::LastActivity),
        Field("IsUpdateNeeded", &GameData::IsUpdateNeeded),
        Field("calculatedOnLevelInt", &GameData::calculatedOnLevelInt),
        Field("currentLevelReward", &GameData::currentLevelReward),
        Field("OfflineLVL", &GameData::OfflineLVL),
        Field("MaxReward", &GameData::MaxReward),
        Field("ShopVisited", &GameData::ShopVisited),
        Field("GDPRShown", &GameData::GDPRShown),
        Field("AnaliticsAllowed", &GameData::AnaliticsAllowed),
        Field("AdsAllowed", &GameData::AdsAllowed),
        Field("allTimePlayedSessions", &GameData::allTimePlayedSessions),
        Field("instagramClicked", &GameData::instagramClicked),
        Field("isRewardButtonShown", &GameData::isRewardButtonShown),
        Field("nakatVibro", &GameData::nakatVibro),
        Field("RateUsFiveStars", &GameData::RateUsFiveStars),
        Field("bottlesStates", &GameData::bottlesStates),
        Field("ABTestName", &GameData::ABTestName),
        Field("ABTestGroup", &GameData::ABTestGroup),
        Field("RATEUS_INTERVAL", &GameData::RATEUS_INTERVAL),
        Field("SECOND_CHANCE_PROBABILITY", &GameData::SECOND_CHANCE_PROBABILITY),
        Field("COIN_REWARD_AMOUNT", &GameData::COIN_REWARD_AMOUNT),
        Field("COIN_REWARD_PERCENT", &GameData::COIN_REWARD_PERCENT),
        Field("COIN_REWARD_ENABLED", &GameData::COIN_REWARD_ENABLED),
        Field("TOUCHES_TO_REVIVE", &GameData::TOUCHES_TO_REVIVE),
        Field("COIN_MULTYPLY_X_3", &GameData::COIN_MULTYPLY_X_3),
        Field("COIN_MULTYPLY_X_5", &GameData::COIN_MULTYPLY_X_5),
        Field("COIN_MULTYPLY_X_10", &GameData::COIN_MULTYPLY_X_10),
        Field("SHOP_COINS_AD_VALUE", &GameData::SHOP_COINS_AD_VALUE),
        Field("REWARDED_PROBABLILITY", &GameData::REWARDED_PROBABLILITY),
        Field("RATEUS_FIRSTOCCURRENCE", &GameData::RATEUS_FIRSTOCCURRENCE),
        Field("FIRST_BOTTLE_PRICE", &GameData::FIRST_BOTTLE_PRICE),
        Field("NEXT_BOTTLE_PRICE", &GameData::NEXT_BOTTLE_PRICE),
        Field("COIN_FRENZY_EVERY_X_LEVEL", &GameData::COIN_FRENZY_EVERY_X_LEVEL),
        Field("FLOOR_IS_LAVA_EVERY_X_LEVEL", &GameData::FLOOR_IS_LAVA_EVERY_X_LEVEL),
        Field("DOUBLE_FUN_PROBABILITY", &GameData::DOUBLE_FUN_PROBABILITY),
        Field("Ready", &GameData::Ready),
        Field("MapNotification", &GameData::MapNotification),
        Field("coinsOnThisLvl", &GameData::coinsOnThisLvl),
        Field("roomsProgress", &GameData::roomsProgress),
        Property("SoundEnabled", &GameData::SoundEnabled, &GameData::SetSoundEnabled),
        Property("VibroEnabled", &GameData::VibroEnabled, &GameData::SetVibroEnabled),
        Property("Rated", &GameData::Rated, &GameData::SetRated),
        Property("RateShowed", &GameData::RateShowed, &GameData::SetRateShowed),
        Property("CurrentPlayer", &GameData::CurrentPlayer, &GameData::SetCurrentPlayer),
        Property("VipEnabled", &GameData::VipEnabled, &GameData::SetVipEnabled),
        Member{"LastRoomType",
               [](GameData& g) { return OrderedJson(static_cast<int32_t>(g.LastRoomType())); },
               [](GameData&, const Json&) { return std::string(); }},
    };
    return members;
}

// Where the string starting at the quote at `at` ends (past its closing quote), escapes included.
size_t StringEnd(std::string_view json, size_t at) {
    // A backslash skips the character after it, so in "a\"b" the middle quote does not end the
    // string. In an unterminated string that skip can step past the end of the text, which the min
    // below corrects.
    size_t end = at + 1;
    while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
    return std::min(end + 1, json.size());
}

// Where the number starting at `at` ends.
size_t NumberEnd(std::string_view json, size_t at) {
    // Collects characters that can occur in a number without checking their order. A malformed run
    // such as 1.2.3 is passed on in one piece for the parser to refuse. Callers start at a digit
    // or a minus sign, so the end always moves forward.
    size_t end = at;
    while (end < json.size() && std::string_view("0123456789+-.eE").find(json[end]) != std::string_view::npos)
        ++end;
    return end;
}

// Tests for the four characters JSON counts as whitespace; an empty text is blank too.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}
}  // namespace

const GameData& GameDataDocument::Defaults() {
    // Made on first use and never deleted, so the reference stays valid until the process ends.
    // Its LastActivity is the time of that first call.
    static const GameData* const defaults = new GameData();
    return *defaults;
}

// Gives compact text with the members in table order. progressLvl comes before LastRoomType there,
// so a state where it is none is written with a null, although writing LastRoomType then fills it
// in memory; the next Write() stores the number.
std::string GameDataDocument::Write(GameData& state) {
    OrderedJson document = OrderedJson::object();
    for (const Member& m : Members()) document[m.name] = m.write(state);
    // A text that is not UTF-8 would stop the dump: its bad bytes become U+FFFD instead.
    return WithFractions(document.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}

namespace {

// Parses a document for reading: the JSON value (null for a blank text) and, when that is not
// possible, why; numbers beyond a double's range are listed in overflowing.
std::optional<Json> ParseDocument(std::string_view text, std::vector<std::string>& overflowing,
                                  std::string& error) {
    // The parser would refuse an empty text; returned as null, it becomes NoObject in Read() and
    // not a failure.
    if (IsBlank(text)) return Json();
    try {
        // The parser throws for a number too large for a double, which would lose the whole
        // document over one member, so such numbers are replaced first.
        return Json::parse(GameDataDocument::WithFiniteNumbers(text, overflowing));
    } catch (const Json::exception& e) {
        error = fmt::format("not valid JSON: {}", e.what());
        return std::nullopt;
    }
}

// Reads one member into the state; an empty text when taken, else what is wrong.
std::string ReadMember(const Member& m, const Json& value, GameData& state) {
    // A JSON exception from one member becomes its complaint, so the members after it are still
    // read.
    try {
        return m.read(state, value);
    } catch (const Json::exception& e) {
        return e.what();
    }
}

}  // namespace

// Applies a document over state, which should be fresh, since absent members keep what it holds.
// Blank text or null gives NoObject, and invalid JSON or another kind of value, such as a list,
// gives Failed; both leave state untouched. Otherwise the result is Applied, even when members
// were refused: skipped holds the complaints and skippedMembers the names that Load() looks up in
// the backup.
GameDataDocument::ReadResult GameDataDocument::Read(std::string_view text, GameData& state) {
    std::vector<std::string> overflowing;
    std::string error;
    const std::optional<Json> document = ParseDocument(text, overflowing, error);
    if (!document) return {ReadStatus::Failed, std::move(error), {}, {}};
    if (document->is_null()) return {ReadStatus::NoObject, {}, {}, {}};
    if (!document->is_object())
        return {
            ReadStatus::Failed, fmt::format("expected an object, found {}", document->type_name()), {}, {}};
    ReadResult result;
    // The scan knows the numbers but not their members, so no name is added here. With "VipGems":
    // 1e999, this lists 1e999; the codec then refuses the replacement as out of range, and the
    // loop below adds VipGems to skippedMembers.
    if (!overflowing.empty())
        result.skipped.push_back(
            fmt::format("the numbers {} are beyond any number's range; the members holding "
                        "them cannot be taken",
                        fmt::join(overflowing, ", ")));
    for (const Member& m : Members()) {
        auto it = document->find(m.name);
        // An absent member is no complaint, so a document without the newer members still reads
        // cleanly.
        if (it == document->end()) continue;
        const std::string complaint = ReadMember(m, *it, state);
        if (complaint.empty()) continue;
        result.skipped.push_back(fmt::format("member {}: {}", m.name, complaint));
        result.skippedMembers.push_back(m.name);
    }
    return result;
}

// Takes just the named members from a second document. One that is absent or refused there keeps
// its value in state and is left out of the result, which follows table order. Text that cannot be
// parsed or holds no object gives an empty list, and the reason is dropped.
std::vector<std::string> GameDataDocument::ReadMembers(std::string_view text, GameData& state,
                                                       const std::vector<std::string>& members) {
    std::vector<std::string> overflowing;
    std::string error;
    const std::optional<Json> document = ParseDocument(text, overflowing, error);
    std::vector<std::string> taken;
    if (!document || !document->is_object()) return taken;
    for (const Member& m : Members()) {
        if (std::find(members.begin(), members.end(), m.name) == members.end()) continue;
        auto it = document->find(m.name);
        if (it != document->end() && ReadMember(m, *it, state).empty()) taken.push_back(m.name);
    }
    return taken;
}

// Copies the text token by token and replaces numbers that overflow a double with the largest
// finite one of the same sign. The replacement is still a valid number, so parsing succeeds, and
// it lies beyond int and float, so a numeric member holding it is refused by its codec.
std::string GameDataDocument::WithFiniteNumbers(std::string_view json,
                                                std::vector<std::string>& overflowing) {
    std::string out;
    out.reserve(json.size());
    size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        // Strings are copied whole, so digits inside names and texts are not taken for numbers.
        if (c == '"') {
            const size_t end = StringEnd(json, i);
            out.append(json.substr(i, end - i));
            i = end;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const size_t end = NumberEnd(json, i);
            // strtod needs a terminated text, which a view into the document does not give.
            const std::string number(json.substr(i, end - i));
            // Only overflow counts: 1e-999 becomes 0, which is finite, and is copied unchanged.
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                overflowing.push_back(number);
                out.append(c == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308");
            } else {
                out.append(number);
            }
            i = end;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

// Gives a number that has an exponent but no decimal point a ".0" before the exponent, so that
// 1e+20 becomes 1.0e+20. Plain integers such as 250 and numbers like 1.5e+30 pass through
// unchanged.
std::string GameDataDocument::WithFractions(std::string_view json) {
    std::string out;
    out.reserve(json.size() + 8);
    size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        // Skipping strings whole keeps a stored text such as "1e5" as it was.
        if (c == '"') {
            const size_t end = StringEnd(json, i);
            out.append(json.substr(i, end - i));
            i = end;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            bool point = false;
            // Position of the first e or E in this number; npos means that it has none.
            size_t exponent = std::string_view::npos;
            while (end < json.size() &&
                   std::string_view("0123456789+-.eE").find(json[end]) != std::string_view::npos) {
                if (json[end] == '.') point = true;
                if ((json[end] == 'e' || json[end] == 'E') && exponent == std::string_view::npos)
                    exponent = end;
                ++end;
            }
            if (!point && exponent != std::string_view::npos) {
                // For 1e-06 the three pieces are "1", ".0" and "e-06".
                out.append(json.substr(i, exponent - i));
                out.append(".0");
                out.append(json.substr(exponent, end - exponent));
            } else {
                out.append(json.substr(i, end - i));
            }
            i = end;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace game::NSGameData
