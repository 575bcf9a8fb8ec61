// The localisation tables: whatever an English table file holds, loading and looking terms up
// never crash, and a term always reads as some text (its own name when no table has it).

#include "fuzz/FuzzSupport.h"
#include "platform/localisation/Localization.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    namespace fs = std::filesystem;
    const std::string dir = fuzz::ScratchDir() + "/localisation";
    std::error_code ec;
    fs::create_directories(dir + "/en", ec);
    fuzz::WriteFile(dir + "/en/Terms.json", fuzz::AsText(data, size));

    platform::Localization::LoadFrom({dir});
    for (const char* term : {"PLAY", "SHOP", "", "NO_SUCH_TERM"}) {
        const std::string text = platform::Localization::GetTranslation(term);
        if (!platform::Localization::HasTerm(term) && text != term) std::abort();
    }
    platform::Localization::SetLanguage("ru");
    if (platform::Localization::CurrentLanguageCode() != "en") std::abort();
    return 0;
}
