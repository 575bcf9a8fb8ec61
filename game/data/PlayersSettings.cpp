/*
 * Builds the bottle catalog from JSON text and answers look-ups in it. Shared loads it on first
 * use through LoadFrom and Parse; ReadList then goes through each list, while ReadEntry and
 * ReadModel check the members with an ObjectReader. Problems are collected as messages in one list
 * instead of ending the load, so a faulty entry is left out and the sound ones stay. Both lists
 * share one set of seen types, which keeps a skin from appearing twice in the catalog.
 */
#include "game/data/PlayersSettings.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <set>

namespace game {

namespace {

using nlohmann::json;

constexpr int MIN_SEGMENTS = 3;
constexpr int MAX_SEGMENTS = 128;
constexpr float MAX_RADIUS = 0.5f;

/// Reads the members of one JSON object, reporting each problem with a common prefix.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string prefix, std::vector<std::string>& errors)
        : _object(object), _prefix(std::move(prefix)), _errors(errors) {}

    // Returns false in every case, so a caller can report and fail in one expression.
    bool Fail(std::string_view field, std::string_view message) {
        _errors.push_back(fmt::format("{}: {}: {}", _prefix, field, message));
        return false;
    }
    bool FailWhole(std::string_view message) {
        _errors.push_back(fmt::format("{}: {}", _prefix, message));
        return false;
    }

    /// The member, or nullptr when absent (an error when required).
    const json* Member(std::string_view field, bool required) {
        auto it = _object.find(field);
        if (it != _object.end()) return &*it;
        if (required) Fail(field, "missing");
        return nullptr;
    }

    /// Reads a member through the template field codecs; absent optional members keep out.
    template <typename T>
    bool Read(std::string_view field, T& out, bool required) {
        const json* j = Member(field, required);
        // An absent optional member counts as success and leaves out at its default; for a
        // required one, Member has already reported the error.
        if (!j) return !required;
        std::string error;
        // Parsed into a temporary, so out changes only when the whole value was taken.
        typename engine::FieldCodec<T>::Stored stored{};
        if (!engine::FieldCodec<T>::Parse(*j, stored, error)) return Fail(field, error);
        out = stored;
        return true;
    }

    template <typename E, size_t N>
    bool ReadEnum(std::string_view field, const EnumTable<E, N>& table, E& out, bool required) {
        const json* j = Member(field, required);
        if (!j) return !required;
        // The type is checked first because get<std::string>() throws on a value that is not a
        // string.
        if (!j->is_string()) return Fail(field, "expected a name: one of " + table.NameList());
        std::optional<E> value = table.Parse(j->get<std::string>());
        if (!value)
            return Fail(
                field, fmt::format("unknown value '{}': one of {}", j->get<std::string>(), table.NameList()));
        out = *value;
        return true;
    }

    /// Reports every member not in the list.
    bool OnlyKnown(std::initializer_list<std::string_view> known) {
        // Goes on after the first unknown member, so that one load reports them all.
        bool ok = true;
        for (auto it = _object.begin(); it != _object.end(); ++it) {
            bool listed = false;
            for (std::string_view k : known) listed = listed || it.key() == k;
            if (!listed) ok = Fail(it.key(), "unknown member");
        }
        return ok;
    }

private:
    // Borrowed, like _errors: both must outlive the reader.
    const json& _object;
    std::string _prefix;
    std::vector<std::string>& _errors;
};

// Points are (radius, height) from the bottom up. Stops at the first problem, so a profile adds at
// most one message here.
bool CheckProfile(const std::vector<glm::vec2>& profile, ObjectReader& reader) {
    // Must come first: front() and back() need a point to return.
    if (profile.size() < 3) return reader.Fail("profile", "needs at least 3 points");
    if (profile.front().x != 0.0f || profile.back().x != 0.0f)
        return reader.Fail("profile", "must start and end on the axis (radius 0)");
    for (size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2& p = profile[i];
        if (p.x < 0.0f || p.x > MAX_RADIUS)
            return reader.Fail("profile",
                               fmt::format("point {}: radius {} is outside [0, {}]", i, p.x, MAX_RADIUS));
        // Equal heights pass, which allows flat steps: (0, 0), (0.3, 0), (0.3, 1), (0, 1) is a
        // valid cylinder.
        if (i > 0 && p.y < profile[i - 1].y)
            return reader.Fail("profile",
                               fmt::format("point {}: height {} is below the point before it", i, p.y));
    }
    // Heights never fall from point to point, so the last one is the greatest.
    if (profile.back().y <= 0.0f) return reader.Fail("profile", "has no height");
    return true;
}

// Gives a model only when every member present is valid and the required ones, profile and
// bodyColor, are there; otherwise the reasons are in errors.
std::optional<BottleModel> ReadModel(const json& j, const std::string& prefix,
                                     std::vector<std::string>& errors) {
    ObjectReader reader(j, prefix + ": model", errors);
    // Must precede OnlyKnown, whose it.key() throws when the value is a list.
    if (!j.is_object()) {
        reader.FailWhole("expected an object");
        return std::nullopt;
    }
    BottleModel m;
    bool ok = reader.OnlyKnown({"name", "profile", "segments", "bodyColor", "labelColor", "capColor",
                                "labelBand", "capShape", "capHeight", "finish", "outlineColor", "rimColor"});
    // The read stands before && ok here and below: the other way round, an earlier failure would
    // skip it and its errors would go unreported.
    ok = reader.Read("name", m.name, false) && ok;
    if (reader.Read("profile", m.profile, true)) {
        ok = CheckProfile(m.profile, reader) && ok;
    } else {
        ok = false;
    }
    // Read also succeeds when the member is absent, so the default goes through the same range
    // check.
    if (reader.Read("segments", m.segments, false)) {
        if (m.segments < MIN_SEGMENTS || m.segments > MAX_SEGMENTS)
            ok = reader.Fail("segments",
                             fmt::format("{} is outside [{}, {}]", m.segments, MIN_SEGMENTS, MAX_SEGMENTS));
    } else {
        ok = false;
    }
    ok = reader.Read("bodyColor", m.bodyColor, true) && ok;
    ok = reader.Read("labelColor", m.labelColor, false) && ok;
    ok = reader.Read("capColor", m.capColor, false) && ok;
    if (reader.Read("labelBand", m.labelBand, false)) {
        // x is the lower edge and y the upper. With a neck top of 1.0, [0.2, 0.6] passes, while
        // [0.6, 0.2] and [0.2, 1.1] are refused; equal edges pass.
        if (m.labelBand.x < 0.0f || m.labelBand.x > m.labelBand.y || m.labelBand.y > m.NeckTop())
            ok = reader.Fail("labelBand", fmt::format("[{}, {}] is not a band within the body's height {}",
                                                      m.labelBand.x, m.labelBand.y, m.NeckTop()));
    } else {
        ok = false;
    }
    ok = reader.ReadEnum("capShape", CAP_SHAPES, m.capShape, false) && ok;
    if (reader.Read("capHeight", m.capHeight, false)) {
        if (m.capHeight < 0.0f) ok = reader.Fail("capHeight", "must not be negative");
    } else {
        ok = false;
    }
    ok = reader.ReadEnum("finish", BOTTLE_FINISHES, m.finish, false) && ok;
    ok = reader.Read("outlineColor", m.outlineColor, false) && ok;
    ok = reader.Read("rimColor", m.rimColor, false) && ok;
    if (!ok) return std::nullopt;
    return m;
}

// Follows ReadModel's pattern: all members are read for their messages, and a single failure, in
// the model too, drops the entry.
std::optional<PlayerData> ReadEntry(const json& j, const std::string& prefix,
                                    std::vector<std::string>& errors) {
    ObjectReader reader(j, prefix, errors);
    if (!j.is_object()) {
        reader.FailWhole("expected an object");
        return std::nullopt;
    }
    PlayerData e;
    bool ok = reader.OnlyKnown({"PlayerType", "bottlePrefab", "groupType", "isInstagram", "model"});
    ok = reader.ReadEnum("PlayerType", PLAYER_TYPES, e.PlayerType, true) && ok;
    ok = reader.Read("bottlePrefab", e.bottlePrefab, false) && ok;
    ok = reader.ReadEnum("groupType", PLAYER_GROUP_TYPES, e.groupType, true) && ok;
    ok = reader.Read("isInstagram", e.isInstagram, false) && ok;
    if (const json* model = reader.Member("model", true)) {
        // ReadModel extends the prefix itself, so a message reads like "file: bottleList[2]:
        // model: profile: missing".
        std::optional<BottleModel> m = ReadModel(*model, prefix, errors);
        if (m) {
            e.model = std::move(*m);
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    return e;
}

// Appends the valid entries to out in document order. A missing list, or a value that is not a
// list, gives one error and leaves out as it was.
void ReadList(const json& document, const char* listName, std::string_view file, std::vector<PlayerData>& out,
              std::set<EPlayerType>& seen, std::vector<std::string>& errors) {
    auto it = document.find(listName);
    if (it == document.end()) {
        errors.push_back(fmt::format("{}: {}: missing", file, listName));
        return;
    }
    if (!it->is_array()) {
        errors.push_back(fmt::format("{}: {}: expected a list", file, listName));
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        std::string prefix = fmt::format("{}: {}[{}]", file, listName, i);
        // Names the skin in the messages as well as its index. The checks come first because
        // reading an absent key of a const object is undefined and a non-string would throw.
        if (item.is_object() && item.contains("PlayerType") && item["PlayerType"].is_string())
            prefix += " (" + item["PlayerType"].get<std::string>() + ")";
        std::optional<PlayerData> entry = ReadEntry(item, prefix, errors);
        if (!entry) continue;
        // Only entries that passed all checks are recorded, so a faulty entry does not block a
        // later valid one of the same type. Among valid ones the first wins.
        if (!seen.insert(entry->PlayerType).second) {
            errors.push_back(prefix + ": PlayerType: listed before; this entry is left out");
            continue;
        }
        out.push_back(std::move(*entry));
    }
}

// A static local is built on first call, and the reference lets both Shared and
// ResetSharedForTests change the slot.
std::unique_ptr<PlayersSettings>& SharedSlot() {
    static std::unique_ptr<PlayersSettings> shared;
    return shared;
}

}  // namespace

// The result can hold entries and errors together, so errors being non-empty does not mean the
// value is empty.
PlayersSettings::LoadResult PlayersSettings::Parse(std::string_view text, std::string_view fileForMessages) {
    LoadResult result;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double (1e400)
        result.errors.push_back(fmt::format("{}: not valid JSON: {}", fileForMessages, e.what()));
        return result;
    }
    if (!document.is_object()) {
        result.errors.push_back(
            fmt::format("{}: expected an object with bottleList and premiumBottleList", fileForMessages));
        return result;
    }
    // Unknown members are only reported; the two lists are still read.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "bottleList" && it.key() != "premiumBottleList")
            result.errors.push_back(fmt::format("{}: {}: unknown member", fileForMessages, it.key()));
    std::set<EPlayerType> seen;
    // Read before the premium list, so a type found in both stays here and its premium entry is
    // left out.
    ReadList(document, "bottleList", fileForMessages, result.value.bottleList, seen, result.errors);
    ReadList(document, "premiumBottleList", fileForMessages, result.value.premiumBottleList, seen,
             result.errors);
    return result;
}

// An unreadable path gives an empty catalog with one error.
PlayersSettings::LoadResult PlayersSettings::LoadFrom(const engine::TemplateLibrary& library,
                                                      std::string_view path) {
    std::optional<std::string> text = library.ReadText(path);
    if (!text) {
        LoadResult result;
        result.errors.push_back(fmt::format("{}: file not found under the asset folders", path));
        return result;
    }
    return Parse(*text, path);
}

const PlayersSettings& PlayersSettings::Shared() {
    std::unique_ptr<PlayersSettings>& slot = SharedSlot();
    if (!slot) {
        engine::World* world = engine::World::Instance();
        // Without a world, a default-built library is searched instead.
        LoadResult result = world ? LoadFrom(world->Templates()) : LoadFrom(engine::TemplateLibrary());
        for (const std::string& error : result.errors) engine::Log::Error("bottle catalog {}", error);
        // Stored even when the load failed, so the errors are logged once and later calls return
        // the same, possibly empty, catalog.
        slot = std::make_unique<PlayersSettings>(std::move(result.value));
    }
    return *slot;
}

// References from Shared and pointers from GetPlayerData on it dangle after this; the next Shared
// call loads again.
void PlayersSettings::ResetSharedForTests() {
    SharedSlot().reset();
}

// The pointer leads into this object's lists and lasts only while they are unchanged. A type
// listed nowhere, or whose entry was left out for an error, gives nullptr.
const PlayerData* PlayersSettings::GetPlayerData(EPlayerType type) const {
    for (const PlayerData& e : bottleList)
        if (e.PlayerType == type) return &e;
    for (const PlayerData& e : premiumBottleList)
        if (e.PlayerType == type) return &e;
    return nullptr;
}

// Looks at the ForCurrency entries of bottleList alone, not at premiumBottleList. With no such
// entry, as in an empty catalog, the answer is true.
bool PlayersSettings::IsAllPaidPlayerUnlocked() const {
    const NSGameData::GameData& data = NSGameData::GameData::Instance();
    for (const PlayerData& e : bottleList)
        if (e.groupType == EPlayerGroupType::ForCurrency && !data.IsPlayerUnlocked(e.PlayerType))
            return false;
    return true;
}

}  // namespace game
