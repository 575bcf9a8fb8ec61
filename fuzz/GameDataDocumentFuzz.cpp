// The saved game document: any text reads without a crash, and a state that was read writes a
// document that reads back cleanly into the same state.

#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/GameData.h"
#include "game/data/GameDataDocument.h"

#include <cstdlib>

using game::NSGameData::GameData;
using game::NSGameData::GameDataDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view text = fuzz::AsText(data, size);

    // Without a stored-settings store the state starts fresh and is never saved.
    GameData::ResetForTests();
    GameDataDocument::ReadResult read = GameDataDocument::Read(text, GameData::Instance());
    if (read.status != GameDataDocument::ReadStatus::Applied) return 0;
    const std::string written = GameDataDocument::Write(GameData::Instance());

    GameData::ResetForTests();
    read = GameDataDocument::Read(written, GameData::Instance());
    if (read.status != GameDataDocument::ReadStatus::Applied || !read.skipped.empty()) {
        engine::Log::SetConsoleOutput(true);
        engine::Log::Error("a written document does not read back: {}", written);
        std::abort();
    }
    if (GameDataDocument::Write(GameData::Instance()) != written) {
        engine::Log::SetConsoleOutput(true);
        engine::Log::Error("a document read back writes differently: {}", written);
        std::abort();
    }
    return 0;
}
