#pragma once
// The routes file the bot replays (tools/rooms/routes.json): a JSON object of level key -> list of
// second-tap delays, one per kick. Keys keep their order when the file is rewritten, so a change
// reads as a small diff; delays are written with three decimals.

#include "game/bot/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace levelcheck {

class RoutesFile {
public:
    /// Reads the file; a missing file gives an empty one. False (and error) when it is not a JSON
    /// object.
    bool Load(const std::string& path, std::string& error);
    /// Writes the file (one entry per line), replacing it. False (and error) when it cannot.
    bool Save(const std::string& path, std::string& error) const;

    game::AutoPlayer::Routes Routes() const;
    /// Sets a key's route; a new key goes at the end.
    void Set(const std::string& key, const std::vector<float>& route);
    /// Removes every key the predicate accepts.
    void RemoveIf(const std::function<bool(const std::string&)>& remove);

private:
    nlohmann::ordered_json _doc = nlohmann::ordered_json::object();
};

}  // namespace levelcheck
