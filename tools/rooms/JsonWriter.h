#pragma once
// The text of the files the room generator writes: one member or item per line, indented by one
// space a level, except that a list of at most `inlineNumbers` numbers (a position, a size, a
// colour) stays on one line, so that moving a prop shows as a one-line change. Numbers are written
// as the float the game reads them into, in the fewest digits.

#include <nlohmann/json.hpp>

#include <string>

namespace rooms {

std::string JsonText(const nlohmann::ordered_json& doc, size_t inlineNumbers = 4);
/// The text of a generated template.
std::string TemplateText(const nlohmann::ordered_json& doc);
/// The text of a routes file (an object of key -> list of second-tap delays): one route a line.
std::string RoutesText(const nlohmann::ordered_json& routes);

}  // namespace rooms
