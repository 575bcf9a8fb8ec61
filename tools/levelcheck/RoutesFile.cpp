/*
 * Holds two JSON documents of routes in memory, merges them on request and writes one of them
 * back. Load has to come first, since it also records the path Save writes to; Set and RemoveIf
 * change memory only, until Save runs.
 */
#include "tools/levelcheck/RoutesFile.h"

#include "tools/rooms/JsonWriter.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace levelcheck {

namespace {

bool Read(const std::string& path, nlohmann::ordered_json& doc, std::string& error) {
    doc = nlohmann::ordered_json::object();
    std::ifstream in(path);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    // With exceptions off, a syntax error gives a discarded value. An existing but empty file ends
    // here too, unlike a missing one.
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = path + " is not a JSON object of routes";
        return false;
    }
    doc = std::move(parsed);
    return true;
}

}  // namespace

bool RoutesFile::Load(const std::string& plannedPath, const std::string& provenPath, std::string& error) {
    _provenPath = provenPath;
    return Read(plannedPath, _planned, error) && Read(provenPath, _proven, error);
}

bool RoutesFile::Save(std::string& error) const {
    std::ofstream out(_provenPath, std::ios::trunc);
    out << rooms::RoutesText(_proven);
    // Closing flushes the buffered text, so a write that fails only then still shows in the test
    // below.
    out.close();
    if (!out) {
        error = "cannot write " + _provenPath;
        return false;
    }
    return true;
}

game::AutoPlayer::Routes RoutesFile::Routes() const {
    game::AutoPlayer::Routes routes = game::AutoPlayer::ParseRoutes(_planned.dump());
    for (auto& [key, route] : game::AutoPlayer::ParseRoutes(_proven.dump())) routes[key] = route;
    return routes;
}

void RoutesFile::Set(const std::string& key, const std::vector<float>& route) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Rounding happens in double: 0.458f widens to about 0.458000004 and is stored as 0.458.
    for (float d : route) list.push_back(std::round(double(d) * 1000.0) / 1000.0);
    _proven[key] = std::move(list);
}

void RoutesFile::RemoveIf(const std::function<bool(const std::string&)>& remove) {
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    for (auto& [key, value] : _proven.items())
        if (!remove(key)) kept[key] = value;
    _proven = std::move(kept);
}

}  // namespace levelcheck
