/*
 * Turns catalog text into levels and back. Load picks a template library, LoadFrom reads the
 * resource and logs the errors, and Parse hands each line to ParseLine, keeping good entries and
 * recording bad ones. Serialize writes the same one-object-per-line form, which SaveTo puts into a
 * file. Parsing checks the form and range of the numbers, not whether a piece with that number
 * exists.
 */
#include "game/levels/CompositeLevelsData.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

namespace game {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// One line as an entry, or what is wrong with it.
std::optional<CompositeLevel> ParseLine(std::string_view line, std::string& error) {
    if (line.empty()) {
        error = "empty line (no entry)";
        return std::nullopt;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number too large for a double (1e400) is an out_of_range.
        error = fmt::format("not valid JSON: {}", e.what());
        return std::nullopt;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("levelsNums")) {
        error = "expected an object with the single member \"levelsNums\"";
        return std::nullopt;
    }
    const nlohmann::json& nums = j["levelsNums"];
    if (!nums.is_array() || nums.empty()) {
        error = "levelsNums must be a non-empty list of piece numbers";
        return std::nullopt;
    }
    std::vector<int32_t> values;
    for (size_t i = 0; i < nums.size(); ++i) {
        const nlohmann::json& n = nums[i];
        // An unsigned number above INT64_MAX would wrap negative through get<int64_t>().
        const bool inRange =
            n.is_number_unsigned()
                ? n.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                : n.is_number_integer() && n.get<int64_t>() >= 0 &&
                      n.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        // The parser stores non-negative whole numbers as unsigned, so the signed branch is there
        // to turn down negatives. 2147483647 is the largest number accepted; 2147483648, -1 and
        // 3.0 are refused.
        if (!inRange) {
            error =
                fmt::format("levelsNums[{}]: {} is not a piece number (a whole number >= 0)", i, n.dump());
            return std::nullopt;
        }
        values.push_back(static_cast<int32_t>(n.get<int64_t>()));
    }
    return CompositeLevel(std::move(values));
}

}  // namespace

CompositeLevelsData::LoadResult CompositeLevelsData::Load() {
    if (engine::World* world = engine::World::Instance()) return LoadFrom(world->Templates());
    // The temporary library lasts until LoadFrom returns, which is enough because the result holds
    // numbers and strings, not template references.
    return LoadFrom(engine::TemplateLibrary());
}

CompositeLevelsData::LoadResult CompositeLevelsData::LoadFrom(const engine::TemplateLibrary& library) {
    std::optional<std::string> text = library.ReadText(dataName);
    if (!text) return {};
    // DEFAULT_FILE only labels the messages here; the text was looked up by dataName.
    LoadResult result = Parse(*text, DEFAULT_FILE);
    for (const std::string& error : result.errors)
        engine::Log::Error("composite level catalog {}; the line is skipped", error);
    return result;
}

CompositeLevelsData::LoadResult CompositeLevelsData::Parse(std::string_view text, std::string_view name) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    LoadResult result;
    size_t lineNumber = 0;
    // Text ending in one line feed leaves nothing after it, so no extra entry appears; a second
    // line feed there makes an empty line, which is an error.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a further line feed, end is npos and substr takes all the rest, so an
        // unterminated last line still counts.
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::string error;
        std::optional<CompositeLevel> entry = ParseLine(line, error);
        if (entry)
            result.levels.push_back(std::move(*entry));
        else
            result.errors.push_back(fmt::format("{}: line {}: {}", name, lineNumber, error));
        ++lineNumber;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return result;
}

std::string CompositeLevelsData::Serialize(const std::vector<CompositeLevel>& levels) {
    std::string out;
    for (const CompositeLevel& level : levels) {
        nlohmann::json j = nlohmann::json::object();
        j["levelsNums"] = level.levelsNums;
        out += j.dump();
        out += '\n';
    }
    return out;
}

CompositeLevelsData::SaveResult CompositeLevelsData::Save(const std::vector<CompositeLevel>& levels) {
    return SaveTo(levels, SAVE_PATH);
}

CompositeLevelsData::SaveResult CompositeLevelsData::SaveTo(const std::vector<CompositeLevel>& levels,
                                                            const std::string& path) {
    // Binary mode keeps each line feed as written on platforms that would turn it into CR LF. An
    // existing file is emptied at this point.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return {false, fmt::format("{}: cannot be opened for writing: {}", path, std::strerror(errno))};
    const std::string text = Serialize(levels);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so an error that appears only then, such as a full disk, is
    // caught by the test below.
    out.close();
    if (!out) return {false, fmt::format("{}: writing failed: {}", path, std::strerror(errno))};
    return {};
}

}  // namespace game
