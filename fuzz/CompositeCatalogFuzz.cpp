// The composite level catalog (one JSON line per level) and the piece list it indexes: any text
// parses without a crash, and the good entries serialize to text that parses back to them.

#include "fuzz/FuzzSupport.h"
#include "game/levels/CompositeLevels.h"
#include "game/levels/CompositeLevelsData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view text = fuzz::AsText(data, size);

    const game::CompositeLevelsData::LoadResult catalog = game::CompositeLevelsData::Parse(text, "fuzz");
    const std::string serialized = game::CompositeLevelsData::Serialize(catalog.levels);
    const game::CompositeLevelsData::LoadResult again = game::CompositeLevelsData::Parse(serialized, "fuzz");
    if (!again.Ok() || again.levels.size() != catalog.levels.size()) std::abort();
    for (size_t i = 0; i < again.levels.size(); ++i)
        if (again.levels[i].levelsNums != catalog.levels[i].levelsNums) std::abort();

    const game::CompositeLevels::LoadResult pieces = game::CompositeLevels::Parse(text, "fuzz.json");
    if (!pieces.Ok() && !pieces.value.prefabs.empty()) std::abort();
    return 0;
}
