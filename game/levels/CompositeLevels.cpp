/*
 * Reads the piece list strictly: the first fault ends parsing with an error and no pieces, because
 * catalog numbers are positions in this list and a skipped item would shift those after it. Parse
 * only builds references from text; LoadFrom supplies the text and then binds each reference to
 * the library.
 */
#include "game/levels/CompositeLevels.h"

#include "engine/core/Template.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

CompositeLevels::LoadResult CompositeLevels::Parse(std::string_view text, std::string_view file) {
    LoadResult result;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number beyond a double (1e400)
        result.error = fmt::format("{}: not valid JSON: {}", file, e.what());
        return result;
    }
    // The order of these tests matters: operator[] on a non-const document would add a missing
    // key, and throws on an array or a number.
    if (!document.is_object() || !document.contains("prefabs") || !document["prefabs"].is_array()) {
        result.error = fmt::format("{}: expected an object with a list \"prefabs\"", file);
        return result;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "prefabs") {
            result.error = fmt::format("{}: {}: unknown member", file, it.key());
            return result;
        }
    const nlohmann::json& list = document["prefabs"];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            result.error = fmt::format(
                "{}: prefabs[{}]: expected a template file such as \"rooms/composite/Gym_1.json\"", file, i);
            // Drops the pieces read so far: with item 2 bad, items 0 and 1 go too, so a shortened
            // list is not returned.
            result.value.prefabs.clear();
            return result;
        }
        result.value.prefabs.emplace_back(list[i].get<std::string>());
    }
    return result;
}

CompositeLevels::LoadResult CompositeLevels::LoadFrom(engine::TemplateLibrary& library,
                                                      std::string_view path) {
    std::optional<std::string> text = library.ReadText(path);
    if (!text) {
        LoadResult result;
        result.error = fmt::format("{}: file not found under the asset folders", path);
        return result;
    }
    LoadResult result = Parse(*text, path);
    for (engine::TemplateRef& piece : result.value.prefabs) piece.Bind(&library);
    return result;
}

}  // namespace game
