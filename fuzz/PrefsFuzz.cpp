// The settings file: whatever prefs.json (and, after a NUL byte in the input, prefs.json.bak)
// holds, Open never fails, and what it kept survives a flush and a second open unchanged.

#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>

namespace {

engine::Prefs::Map Read(const engine::Prefs& prefs) {
    engine::Prefs::Map values;
    for (const std::string& key : prefs.KeysStartingWith("")) {
        // The three getters with defaults no stored value has tell which type the key holds.
        const std::string s = prefs.GetString(key, "\x01");
        const int i = prefs.GetInt(key, -7);
        const float f = prefs.GetFloat(key, -7.5f);
        if (s != "\x01")
            values.emplace(key, s);
        else if (i != -7 || prefs.GetInt(key, 7) == -7)
            values.emplace(key, i);
        else
            values.emplace(key, f);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    namespace fs = std::filesystem;
    const std::string dir = fuzz::ScratchDir() + "/prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);

    const std::string_view input = fuzz::AsText(data, size);
    const size_t split = input.find('\0');
    fuzz::WriteFile(dir + "/" + engine::Prefs::FILE_NAME, input.substr(0, split));
    if (split != std::string_view::npos)
        fuzz::WriteFile(dir + "/" + engine::Prefs::FILE_NAME + ".bak", input.substr(split + 1));

    engine::Prefs::Map first;
    {
        std::unique_ptr<engine::Prefs> prefs = engine::Prefs::Open(dir);
        if (!prefs) std::abort();
        first = Read(*prefs);
        (void)prefs->BackupString("NSGameData.GameData_save_v001");
        if (!prefs->Flush()) std::abort();
    }
    std::unique_ptr<engine::Prefs> again = engine::Prefs::Open(dir);
    if (again->LoadedFrom() != engine::Prefs::Source::Main && !first.empty()) std::abort();
    if (Read(*again) != first) std::abort();
    return 0;
}
