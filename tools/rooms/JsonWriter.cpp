/*
 * Turns a JSON tree into indented text in which short lists of numbers stay on one line. Write
 * walks the tree depth first and appends to a single string, IsShortNumberList picks the lists to
 * keep inline, and Number prints the leaves. TemplateText and RoutesText differ just in the inline
 * limit they pass on.
 */
#include "tools/rooms/JsonWriter.h"

#include <fmt/format.h>

namespace rooms {

namespace {

using Json = nlohmann::ordered_json;

// The game reads every number of a template as a float: the shortest text that reads back as the
// same float ("11.136", not "11.13599967956543").
std::string Number(const Json& j) {
    if (!j.is_number_float()) return j.dump();
    std::string text = fmt::format("{}", static_cast<float>(j.get<double>()));
    // A whole value can print as "1" and gets ".0" to stay a float; the letters in the search
    // leave "1e+20", "inf" and "nan" as they are.
    if (text.find_first_of(".einf") == std::string::npos) text += ".0";
    return text;
}

bool IsShortNumberList(const Json& j, size_t inlineNumbers) {
    if (!j.is_array() || j.empty() || j.size() > inlineNumbers) return false;
    for (const Json& item : j)
        if (!item.is_number()) return false;
    return true;
}

void Write(const Json& j, size_t inlineNumbers, int depth, std::string& out) {
    const std::string indent(size_t(depth + 1), ' ');
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            out += indent + Json(it.key()).dump() + ": ";
            Write(it.value(), inlineNumbers, depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(size_t(depth), ' ') + "}";
    } else if (j.is_array() && !j.empty() && !IsShortNumberList(j, inlineNumbers)) {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += indent;
            Write(j[i], inlineNumbers, depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(size_t(depth), ' ') + "]";
    } else if (j.is_array() && !j.empty()) {
        out += "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Number(j[i]);
        out += "]";
    } else {
        // Empty objects and arrays end up here too and come out as {} or [].
        out += Number(j);
    }
}

}  // namespace

std::string JsonText(const Json& doc, size_t inlineNumbers) {
    std::string out;
    Write(doc, inlineNumbers, 0, out);
    return out + "\n";
}

std::string TemplateText(const Json& doc) {
    return JsonText(doc);
}

std::string RoutesText(const Json& routes) {
    // The largest size_t lifts the limit, so a list of numbers stays inline whatever its length.
    return JsonText(routes, size_t(-1));
}

}  // namespace rooms
