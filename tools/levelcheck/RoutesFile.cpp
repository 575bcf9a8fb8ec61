#include "tools/levelcheck/RoutesFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace levelcheck {

bool RoutesFile::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        _doc = nlohmann::ordered_json::object();
        return true;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + " is not a JSON object of routes";
        return false;
    }
    _doc = std::move(doc);
    return true;
}

bool RoutesFile::Save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    out << _doc.dump(1) << "\n";
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

game::AutoPlayer::Routes RoutesFile::Routes() const {
    return game::AutoPlayer::ParseRoutes(_doc.dump());
}

void RoutesFile::Set(const std::string& key, const std::vector<float>& route) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (float d : route) list.push_back(std::round(double(d) * 1000.0) / 1000.0);
    _doc[key] = std::move(list);
}

void RoutesFile::RemoveIf(const std::function<bool(const std::string&)>& remove) {
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    for (auto& [key, value] : _doc.items())
        if (!remove(key)) kept[key] = value;
    _doc = std::move(kept);
}

}  // namespace levelcheck
