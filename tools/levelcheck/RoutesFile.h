#pragma once
// The routes the bot replays, from two files with one writer each: the rooms' planned routes
// (tools/rooms/planned-routes.json, written by hf-rooms from the layouts) and the routes this
// checker has proven (tools/levelcheck/proven-routes.json: whole catalog levels, "catalog:...", and
// rooms whose planned route did not win). Each is a JSON object of level key -> list of second-tap
// delays, one per kick; where both have a key, the proven route wins. Only the proven file is
// ever written here: its keys keep their order, one route a line, delays with three decimals.

#include "game/bot/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace levelcheck {

class RoutesFile {
public:
    /// Reads both files; a missing file gives no routes. False (and error, naming the file) when
    /// one is not a JSON object.
    bool Load(const std::string& plannedPath, const std::string& provenPath, std::string& error);
    /// Writes the proven routes back to their file, replacing it. False (and error) when it cannot.
    bool Save(std::string& error) const;

    /// The planned routes with the proven ones over them.
    game::AutoPlayer::Routes Routes() const;
    /// Sets a key's proven route; a new key goes at the end.
    void Set(const std::string& key, const std::vector<float>& route);
    /// Removes every proven route whose key the predicate accepts (the planned ones stay).
    void RemoveIf(const std::function<bool(const std::string&)>& remove);

private:
    std::string _provenPath;
    nlohmann::ordered_json _planned = nlohmann::ordered_json::object();
    nlohmann::ordered_json _proven = nlohmann::ordered_json::object();
};

}  // namespace levelcheck
