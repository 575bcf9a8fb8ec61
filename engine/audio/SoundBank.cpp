/*
 * Turns the bank's JSON into groups sorted by name and looks them up by binary search. LoadFile
 * hands the file's text to Parse, which builds an EntryReader for each object entry. The reader
 * overwrites a field of a default-built SoundGroup only when the JSON value passes its check, so a
 * missing or rejected field keeps what the group already held. Clips are read first, because an
 * entry without a usable one is dropped before its other fields are looked at. Find relies on the
 * sort that Parse does last.
 */
#include "engine/audio/SoundBank.h"

#include "engine/core/FileText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using Json = nlohmann::json;

// Highest pitch accepted, itself included, for a single number and for either end of a pair.
constexpr float MAX_PITCH = 8.0f;

// Checks one entry's fields and logs what it rejects under the source and the sound's name. It
// holds references into the parsed JSON, so it must not outlive the loop step in Parse that made
// it.
class EntryReader {
public:
    EntryReader(std::string_view source, const std::string& name, const Json& entry)
        : source(source), name(name), entry(entry) {}

    // Appends the usable names and skips the rest: ["a", 5, ""] yields just "a" and two error
    // lines. clips must come in empty, since the last check judges the vector as a whole. On
    // false, Parse drops the entry.
    bool ReadClips(std::vector<std::string>& clips) const {
        auto it = entry.find("clips");
        if (it == entry.end() || !it->is_array() || it->empty()) {
            Log::Error("[Audio] {}: sound '{}' needs \"clips\", a non-empty list of clip names; left out",
                       source, name);
            return false;
        }
        for (const Json& clip : *it) {
            if (clip.is_string() && !clip.get_ref<const std::string&>().empty()) {
                clips.push_back(clip.get<std::string>());
            } else {
                Log::Error("[Audio] {}: sound '{}' has a clip that is not a name: {}", source, name,
                           clip.dump());
            }
        }
        if (clips.empty()) {
            Log::Error("[Audio] {}: sound '{}' has no usable clip; left out", source, name);
            return false;
        }
        return true;
    }

    // value must already hold the default, as nothing is written when the field is absent or
    // rejected. For volume, 0 and 1 both pass and 1.5 is refused.
    void ReadNumber(const char* field, float low, float high, float& value) const {
        auto it = entry.find(field);
        if (it == entry.end()) return;
        // The type test comes first because get<double>() throws on a value such as a string.
        if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
            BadField(field, fmt::format("a number in [{}, {}]", low, high), *it);
            return;
        }
        value = it->get<float>();
    }

    void ReadBool(const char* field, bool& value) const {
        auto it = entry.find(field);
        if (it == entry.end()) return;
        if (!it->is_boolean()) {
            BadField(field, "true or false", *it);
            return;
        }
        value = it->get<bool>();
    }

    // One number fills both ends, so 0.9 gives the range [0.9, 0.9] and leaves nothing to chance.
    // A pair must be in order: [1.2, 0.8] is refused and both ends stay as they were.
    void ReadPitch(float& low, float& high) const {
        auto it = entry.find("pitch");
        if (it == entry.end()) return;
        auto valid = [](const Json& v) {
            return v.is_number() && v.get<double>() > 0 && v.get<double>() <= MAX_PITCH;
        };
        // The size is tested before the elements are indexed, since operator[] on a const JSON
        // array does no bounds check.
        if (valid(*it)) {
            low = high = it->get<float>();
        } else if (it->is_array() && it->size() == 2 && valid((*it)[0]) && valid((*it)[1]) &&
                   (*it)[0].get<double>() <= (*it)[1].get<double>()) {
            low = (*it)[0].get<float>();
            high = (*it)[1].get<float>();
        } else {
            BadField("pitch", fmt::format("a number or [min, max] with 0 < min <= max <= {}", MAX_PITCH),
                     *it);
        }
    }

    // KNOWN has to name each field that Parse reads; a field added there but not here would work
    // and still be reported as ignored.
    void ReportUnknownFields() const {
        static constexpr std::string_view KNOWN[] = {"clips", "volume",      "pitch",      "spatial",
                                                     "loop",  "minDistance", "maxDistance"};
        for (const auto& [key, value] : entry.items()) {
            if (std::find(std::begin(KNOWN), std::end(KNOWN), key) == std::end(KNOWN)) {
                Log::Warning("[Audio] {}: sound '{}' has an unknown field \"{}\"; ignored", source, name,
                             key);
            }
        }
    }

private:
    void BadField(const char* field, const std::string& expected, const Json& got) const {
        Log::Error("[Audio] {}: sound '{}' field \"{}\" must be {}, not {}; the default is used", source,
                   name, field, expected, got.dump());
    }

    std::string_view source;
    const std::string& name;
    const Json& entry;
};

}  // namespace

SoundBank SoundBank::LoadFile(const std::string& path) {
    const FileText::Result file = FileText::Read(path);
    if (!file) {
        Log::Error("[Audio] sound bank {}; no sound will play", file.error);
        return {};
    }
    return Parse(file.text, path);
}

SoundBank SoundBank::Parse(std::string_view text, std::string_view sourceName) {
    SoundBank bank;
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // turns into an empty bank.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("[Audio] sound bank '{}' is not a JSON object; no sound will play", sourceName);
        return bank;
    }
    auto sounds = root.find("sounds");
    if (sounds == root.end() || !sounds->is_object()) {
        Log::Error("[Audio] sound bank '{}' has no \"sounds\" object; no sound will play", sourceName);
        return bank;
    }
    for (const auto& [name, entry] : sounds->items()) {
        if (!entry.is_object()) {
            Log::Error("[Audio] {}: sound '{}' must be an object; left out", sourceName, name);
            continue;
        }
        EntryReader reader(sourceName, name, entry);
        SoundGroup group;
        group.name = name;
        // Leaving here also skips ReportUnknownFields, so a dropped entry logs only its clip
        // errors.
        if (!reader.ReadClips(group.clips)) continue;
        reader.ReadNumber("volume", 0.0f, 1.0f, group.volume);
        reader.ReadPitch(group.pitchMin, group.pitchMax);
        reader.ReadBool("spatial", group.spatial);
        reader.ReadBool("loop", group.loop);
        reader.ReadNumber("minDistance", 0.001f, 10000.0f, group.minDistance);
        reader.ReadNumber("maxDistance", 0.001f, 10000.0f, group.maxDistance);
        // Compared only after both reads, because either side may still be the default: an entry
        // with just "minDistance": 50 gives 50 >= 40, and both go back to 2 and 40. Resetting one
        // alone could leave the pair out of order.
        if (group.minDistance >= group.maxDistance) {
            Log::Error("[Audio] {}: sound '{}' needs minDistance below maxDistance ({} >= {}); defaults used",
                       sourceName, name, group.minDistance, group.maxDistance);
            group.minDistance = SoundGroup{}.minDistance;
            group.maxDistance = SoundGroup{}.maxDistance;
        }
        reader.ReportUnknownFields();
        bank.groups.push_back(std::move(group));
    }
    // nlohmann's objects iterate in key order already; sorting keeps Find's binary search honest.
    std::sort(bank.groups.begin(), bank.groups.end(),
              [](const SoundGroup& a, const SoundGroup& b) { return a.name < b.name; });
    return bank;
}

// lower_bound gives the first group whose name is not less than the one asked for, which may be a
// different, later name or the end, hence the equality test. The pointer refers into this bank's
// vector and dies with it.
const SoundGroup* SoundBank::Find(std::string_view name) const {
    auto it = std::lower_bound(groups.begin(), groups.end(), name,
                               [](const SoundGroup& g, std::string_view n) { return g.name < n; });
    return it != groups.end() && it->name == name ? &*it : nullptr;
}

}  // namespace engine
