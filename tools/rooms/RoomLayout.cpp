/*
 * Turns the JSON text of a room layout into a RoomLayout and collects its mistakes instead of
 * stopping at the first. RoomLayout::Parse wraps the document and each nested object in a Reader,
 * which checks types and ranges, notes the keys asked for and appends messages to one shared error
 * list. Helpers check props against the given catalogue, and component fields against the
 * component registry, which has to be filled beforehand. A field that fails gets a stand-by value
 * so that reading can go on. Parse compares the length of the error list at the end with that at
 * the start, and hands out a room only if nothing was added.
 */
#include "tools/rooms/RoomLayout.h"

#include "engine/core/ComponentRegistry.h"
#include "game/data/RoomType.h"

#include <cmath>
#include <set>

namespace rooms {

namespace {

using Errors = std::vector<std::string>;

// Reads the fields of one JSON object, reporting each problem as "FILE: FIELD: message".
class Reader {
public:
    // Keeps references to the object and the error list, so both must outlive the Reader. The path
    // is empty for the document itself and otherwise the place of the nested object, such as
    // "props[2]".
    Reader(const Json& object, std::string file, std::string path, Errors& errors)
        : _j(object), _file(std::move(file)), _path(std::move(path)), _errors(errors) {}

    // With the path "props[2]" the key "aim" becomes "props[2].aim"; at the top level the key
    // stands alone.
    std::string Field(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
    // Only records the problem and returns, so the caller has to choose a value to go on with.
    void Error(const std::string& key, const std::string& message) const {
        _errors.push_back(_file + ": " + Field(key) + ": " + message);
    }
    // Notes the key as known even when it is absent. A field that is valid but never asked for
    // through Has would be reported by Unknown, so optional fields have to pass through here too.
    bool Has(const std::string& key) {
        _known.insert(key);
        return _j.contains(key);
    }
    // Throws when the key is absent, so callers ask Has first; going through Has also keeps the
    // key out of Unknown's report.
    const Json& At(const std::string& key) const { return _j.at(key); }

    // An empty result means absent or already reported, and callers skip their further checks on
    // it. A text that is present but empty is an error even where the field is optional.
    std::string Text(const std::string& key, bool required) {
        if (!Has(key)) {
            if (required) Error(key, "missing (a text)");
            return {};
        }
        if (!_j[key].is_string() || _j[key].get<std::string>().empty()) {
            Error(key, "expected a non-empty text");
            return {};
        }
        return _j[key].get<std::string>();
    }
    // Both limits are inclusive, and the fallback is returned unchecked when the field is absent
    // or wrong. A height of 9 in the third prop gives "props[2].height: expected a height in units
    // from 0.0 to 8.0, not 9", and reading goes on with 0.
    float Number(const std::string& key, float fallback, float min, float max, const char* unit) {
        if (!Has(key)) return fallback;
        const Json& v = _j[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
            v.get<double>() > max) {
            Error(key, "expected " + std::string(unit) + " from " + Json(min).dump() + " to " +
                           Json(max).dump() + ", not " + v.dump());
            return fallback;
        }
        return v.get<float>();
    }
    // Absent gives the fallback, a bad value gives -1 together with an error.
    int Index(const std::string& key, int fallback, int count, const char* what) {
        if (!Has(key)) return fallback;
        return CheckIndex(_j[key], Field(key), count, what);
    }
    // Takes the value itself rather than a key, so that it also serves list elements. A number
    // written as 2.0 is refused because it is not a JSON integer, and with a count of 0 no index
    // passes.
    int CheckIndex(const Json& v, const std::string& field, int count, const char* what) const {
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= count) {
            _errors.push_back(_file + ": " + field + ": expected " + what + " from 0 to " +
                              std::to_string(count - 1) + ", not " + v.dump());
            return -1;
        }
        return v.get<int>();
    }
    bool Flag(const std::string& key) {
        if (!Has(key)) return false;
        if (!_j[key].is_boolean()) {
            Error(key, "expected true or false");
            return false;
        }
        return _j[key].get<bool>();
    }
    /// Reports the fields that nothing read.
    void Unknown(const char* known) const {
        // Has to run after all the fields were asked for, since it compares the object's keys with
        // those noted by Has. The text in `known` is only quoted in the message and takes no part
        // in the comparison.
        for (auto it = _j.begin(); it != _j.end(); ++it)
            if (!_known.count(it.key()))
                Error(it.key(), std::string("unknown field (the fields are ") + known + ")");
    }

private:
    const Json& _j;
    std::string _file, _path;
    Errors& _errors;
    // Filled by Has, read by Unknown.
    std::set<std::string> _known;
};

// The prop's root components that the settings name, and their fields, must exist.
Json ReadSettings(Reader& r, const PropInfo* prop, const std::string& propName) {
    // Returns the settings as written, even when some were reported; the added errors make Parse
    // refuse the room, so faulty settings do not get out.
    if (!r.Has("settings")) return Json::object();
    const Json& settings = r.At("settings");
    if (!settings.is_object()) {
        r.Error("settings", "expected an object of component type -> {field: value}");
        return Json::object();
    }
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string field = "settings." + it.key();
        const Json* component = nullptr;
        // Only the components on the root object are searched, not those of its children. The
        // pointer serves just as proof that the component is there.
        if (prop && prop->root.contains("components"))
            for (const Json& c : prop->root["components"])
                if (c.value("type", "") == it.key()) component = &c;
        if (!component) {
            r.Error(field, "the prop '" + propName + "' has no component " + it.key() + " on its root");
            continue;
        }
        if (!it.value().is_object()) {
            r.Error(field, "expected an object of field -> value");
            continue;
        }
        // A type that the registry does not know yields no field info, so its fields are reported
        // as unknown.
        const engine::ComponentType* type = engine::ComponentRegistry::Get().Find(it.key());
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            const engine::FieldInfo* info = type ? type->FindField(f.key()) : nullptr;
            if (!info) {
                r.Error(field + "." + f.key(), "unknown field of " + it.key());
                continue;
            }
            std::string error;
            // The value is an ordered_json while the field's parser is handed a plain
            // nlohmann::json, hence the way through text. The parser is run for its verdict and
            // message only.
            if (!info->parse(nlohmann::json::parse(f.value().dump()), error))
                r.Error(field + "." + f.key(), error);
        }
    }
    return settings;
}

// Reports the problem itself, so a caller that gets nothing back need not add a message.
std::optional<Vec3> ReadVec3(Reader& r, const std::string& key) {
    if (!r.Has(key)) {
        r.Error(key, "missing (a position [x, y, z])");
        return std::nullopt;
    }
    const Json& v = r.At(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        r.Error(key, "expected a position [x, y, z], not " + v.dump());
        return std::nullopt;
    }
    return Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The result points into the map and stays valid only as long as that entry does. For an unknown
// name the message lists the catalogue in the map's sorted order.
const PropInfo* FindProp(Reader& r, const std::string& name, const std::map<std::string, PropInfo>& props) {
    auto it = props.find(name);
    if (it != props.end()) return &it->second;
    std::string all;
    for (auto& [n, p] : props) all += (all.empty() ? "" : ", ") + n;
    r.Error("prop", "no prop '" + name + "' (one of " + all + ")");
    return nullptr;
}

// The room colourer's field `field` must take the value; a mistake is reported at `key`.
void CheckColourerField(Reader& r, const std::string& key, const char* field, const Json& value) {
    const engine::ComponentType* type = engine::ComponentRegistry::Get().Find("RoomColorizer");
    const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    std::string error;
    // The check applies only when the registry knows the colourer and this field; otherwise the
    // value is taken as it is.
    if (info && !info->parse(nlohmann::json::parse(value.dump()), error)) r.Error(key, error);
}

std::optional<OwnWallpaper> ReadWallpaper(Reader& room, bool prepared, const std::string& file,
                                          Errors& errors) {
    // Reading goes on after this error, so mistakes inside the wallpaper of a piece are listed in
    // the same run.
    if (!prepared)
        room.Error("wallpaper",
                   "only a prepared room has its own wallpaper (the rooms after it show its wall)");
    const Json& j = room.At("wallpaper");
    if (!j.is_object()) {
        room.Error("wallpaper", "expected an object such as {\"texture\": {\"kind\": \"mural\"}}");
        return std::nullopt;
    }
    // A Reader of its own gives the messages paths such as "wallpaper.tile" and keeps these keys
    // apart from the room's.
    Reader w(j, file, "wallpaper", errors);
    OwnWallpaper paper;
    if (!w.Has("texture"))
        w.Error("texture", "missing (a texture recipe or a texture's name)");
    else
        paper.texture = w.At("texture");
    // Width and height are taken together or not at all: [8, 60] is refused for its height and
    // leaves the default of 10 by 12. The limits 0.5 and 50 themselves pass.
    if (w.Has("tile")) {
        const Json& t = w.At("tile");
        if (!t.is_array() || t.size() != 2 || !t[0].is_number() || !t[1].is_number() ||
            !(t[0].get<float>() >= 0.5f && t[0].get<float>() <= 50.0f) ||
            !(t[1].get<float>() >= 0.5f && t[1].get<float>() <= 50.0f))
            w.Error("tile", "expected [width, height] in units from 0.5 to 50, not " + t.dump());
        else {
            paper.tileWidth = t[0].get<float>();
            paper.tileHeight = t[1].get<float>();
        }
    }
    for (auto [key, out] :
         {std::pair{"floorColor", &paper.floorColor}, std::pair{"plintusColor", &paper.plintusColor}})
        if (w.Has(key)) {
            *out = w.At(key);
            // The layout's key is also the name of the colourer's field, so it is passed for both;
            // renaming either side means splitting them.
            CheckColourerField(w, key, key, w.At(key));
        }
    // The colourer's field takes a whole material, so the texture is wrapped in one for the check,
    // while a mistake is still reported at "wallpaper.texture".
    if (!paper.texture.is_null())
        CheckColourerField(w, "texture", "customMaterial",
                           Json{{"shader", "Wall"}, {"texture", paper.texture}});
    w.Unknown("texture, tile, floorColor, plintusColor");
    return paper;
}

}  // namespace

// A prepared room named Bethroom_3 goes to "rooms/Bethroom_3.json"; a piece of that name would go
// to "rooms/composite/Bethroom_3.json".
std::string RoomLayout::TemplatePath() const {
    return (prepared ? "rooms/" : "rooms/composite/") + name + ".json";
}

std::optional<RoomLayout> RoomLayout::Parse(const std::string& text, const std::string& file,
                                            const std::map<std::string, PropInfo>& props, Errors& errors) {
    // The caller's list may already hold errors from other layouts, so success is judged by
    // growth, not by emptiness.
    const size_t before = errors.size();
    // The last argument turns exceptions off: malformed text gives a discarded value, which is
    // tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(file + ": not a JSON object (a room layout)");
        return std::nullopt;
    }
    RoomLayout room;
    room.file = file;
    Reader r(doc, file, "", errors);
    room.name = r.Text("name", true);
    room.type = r.Text("roomType", true);
    // An empty type was already reported by Text. Undefined is refused as well, even if the table
    // has a name for it.
    if (!room.type.empty()) {
        auto type = game::ROOM_TYPES.Parse(room.type);
        if (!type || *type == game::RoomType::Undefined)
            r.Error("roomType", "no room type '" + room.type +
                                    "' (one of Bethroom, Kitchen, Garage, KidsRoom, "
                                    "Gym, LivingRoom, Simpsons)");
    }
    const std::string kind = r.Text("kind", true);
    if (!kind.empty() && kind != "prepared" && kind != "piece")
        r.Error("kind", "expected \"prepared\" (a room of its own) or \"piece\" (a composite piece), not \"" +
                            kind + "\"");
    // Must be settled before the spawn point and the wallpaper are read, as both depend on it. A
    // wrong kind counts as a piece from here on, but its error already rules the room out.
    room.prepared = kind == "prepared";
    room.spawnX = r.Number("spawnX", room.prepared ? 1.0f : PIECE_ENTRY_X, -5, 5, "a position in units");
    room.simpsonsHasGreen = r.Flag("simpsonsHasGreen");
    room.leavingSecondTap = r.Number("leavingSecondTap", 0, 0, 2, "seconds");
    if (r.Has("wallpaper")) room.wallpaper = ReadWallpaper(r, room.prepared, file, errors);

    if (!r.Has("props") || !r.At("props").is_array() || r.At("props").size() < 2) {
        r.Error("props", "expected a list of at least two props (the spawn prop and a first landing)");
    } else {
        const Json& list = r.At("props");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = "props[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                errors.push_back(file + ": " + path + ": expected an object such as {\"prop\": \"Cabinet\"}");
                continue;
            }
            Reader s(list[i], file, path, errors);
            Step step;
            // Read first because it decides which of the other fields are required and which are
            // forbidden.
            const bool onPrevious = s.Flag("onPrevious");
            const PropInfo* prop = nullptr;
            if (onPrevious) {
                if (i == 0) s.Error("onPrevious", "the spawn prop cannot stand on a previous one");
                if (s.Has("prop")) s.Error("prop", "give either \"prop\" or \"onPrevious\"");
                if (s.Has("height")) s.Error("height", "another top of the previous prop has its height");
                if (!s.Has("top")) s.Error("top", "missing: which top of the previous prop");
                // Walks back from entry i - 1 to the nearest one that names a known prop. If entry
                // 3 names BunkBed and entries 4 and 5 are both onPrevious, entry 5 passes over 4
                // and finds the BunkBed at 3.
                for (size_t k = i; k-- > 0 && !prop;)
                    if (list[k].is_object() && list[k].contains("prop") && list[k]["prop"].is_string()) {
                        auto it = props.find(list[k]["prop"].get<std::string>());
                        if (it != props.end()) prop = &it->second;
                    }
            } else {
                step.prop = s.Text("prop", true);
                if (!step.prop.empty()) prop = FindProp(s, step.prop, props);
                step.rootY = s.Number("height", 0, 0, 8, "a height in units");
            }
            step.aim = s.Number("aim", 0, -1, 1, "a place on the top");
            step.secondTap = s.Number("secondTap", 0, 0, 2, "seconds");
            step.coin = s.Flag("coin");
            // When the prop could not be found its number of tops is unknown, so the limit is set
            // to 1048576 and the wrong name does not bring a second error about the top.
            const int tops = prop ? static_cast<int>(prop->solids.size()) : 1 << 20;
            step.top = s.Index("top", -1, tops, "a top of the prop");
            // An onPrevious entry adds no prop that settings could apply to. The key is not asked
            // for there, so Unknown reports it if it is given.
            step.settings = onPrevious ? Json::object() : ReadSettings(s, prop, step.prop);
            if (i == 0 && (step.secondTap > 0 || step.coin))
                s.Error(step.coin ? "coin" : "secondTap", "the spawn prop is not reached by a kick");
            s.Unknown("prop, onPrevious, height, aim, top, secondTap, coin, settings");
            room.steps.push_back(std::move(step));
        }
    }
    // Counts the entries that were accepted, so it has to follow the loop over the props; save
    // points and the tutorial step are checked against it.
    const int steps = static_cast<int>(room.steps.size());
    if (r.Has("extras")) {
        if (!r.At("extras").is_array())
            r.Error("extras", "expected a list such as [{\"prop\": \"Plant\", \"at\": [1, 0, 0]}]");
        else
            for (size_t i = 0; i < r.At("extras").size(); ++i) {
                Reader e(r.At("extras")[i], file, "extras[" + std::to_string(i) + "]", errors);
                if (!r.At("extras")[i].is_object()) {
                    e.Error("", "expected an object such as {\"prop\": \"Plant\", \"at\": [1, 0, 0]}");
                    continue;
                }
                Extra extra;
                extra.prop = e.Text("prop", true);
                const PropInfo* prop = extra.prop.empty() ? nullptr : FindProp(e, extra.prop, props);
                // A missing or malformed position leaves the extra at the origin, with its error
                // recorded.
                if (auto at = ReadVec3(e, "at")) extra.at = *at;
                extra.settings = ReadSettings(e, prop, extra.prop);
                e.Unknown("prop, at, settings");
                room.extras.push_back(std::move(extra));
            }
    }
    // A bad index is stored as -1, which no caller sees because its error makes Parse return
    // nothing. Order and duplicates are kept as written.
    if (r.Has("savePoints")) {
        if (!r.At("savePoints").is_array())
            r.Error("savePoints", "expected a list of indices into \"props\"");
        else
            for (size_t i = 0; i < r.At("savePoints").size(); ++i)
                room.saveAt.push_back(r.CheckIndex(r.At("savePoints")[i],
                                                   "savePoints[" + std::to_string(i) + "]", steps,
                                                   "an index into \"props\""));
    }
    room.tutorialAt = r.Index("tutorialStep", -1, steps, "an index into \"props\"");
    r.Unknown(
        "name, roomType, kind, spawnX, props, extras, savePoints, tutorialStep, leavingSecondTap, "
        "simpsonsHasGreen, wallpaper");
    if (errors.size() != before) return std::nullopt;
    return room;
}

}  // namespace rooms
