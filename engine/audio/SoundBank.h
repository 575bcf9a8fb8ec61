#pragma once
// The sound bank: every sound name the game may play, read from one JSON document.
//
//   { "sounds": { "Jump": { "clips": ["jump_1", "jump_2"], "volume": 0.8, "pitch": [0.95, 1.05],
//                           "spatial": false, "loop": false, "minDistance": 2, "maxDistance": 40 },
//                 ... } }
//
// Only "clips" is required; the other fields default as in SoundGroup. "pitch" is one number or
// a [min, max] pair. Content problems are logged with the file and the entry and never stop the
// rest of the bank: an entry without usable clips is left out, a bad field keeps its default, an
// unknown field is reported and ignored.

#include "engine/audio/SoundGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundBank {
public:
    /// Reads a bank file. A file that cannot be read or parsed gives an empty bank and one
    /// error line naming the file.
    static SoundBank LoadFile(const std::string& path);
    /// Parses bank text; sourceName names it in log lines (a file path, "test").
    static SoundBank Parse(std::string_view text, std::string_view sourceName);

    /// The group of that name (exact, case-sensitive), or nullptr.
    const SoundGroup* Find(std::string_view name) const;
    /// Every group, sorted by name.
    const std::vector<SoundGroup>& Groups() const { return groups; }

private:
    std::vector<SoundGroup> groups;
};

}  // namespace engine
