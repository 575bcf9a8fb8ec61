// hf-fuzz-seeds OUT_DIR: writes a starting corpus for each fuzz target into OUT_DIR/<target>/,
// made from the built-in assets (templates, catalogs, the sound bank, the term tables) and from
// documents the game itself writes (a settings file holding a saved game, a remote answer of
// the game's schema). Run by the fuzz build, so the corpora follow the assets as they change.

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/GameDataDocument.h"
#include "game/services/RemoteConfigUpdater.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using game::NSGameData::GameData;
using game::NSGameData::GameDataDocument;

namespace {

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each file under the asset folders that ends in extension, one seed per file.
void CopyAssets(const fs::path& assets, const fs::path& out, std::initializer_list<const char*> folders,
                const char* extension) {
    for (const char* folder : folders) {
        if (!fs::exists(assets / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
            std::string name = fs::relative(entry.path(), assets).string();
            for (char& c : name)
                if (c == '/') c = '_';
            Write(out / name, Read(entry.path()));
        }
    }
}

// Two saved games: the fresh state and one well into play.
std::vector<std::string> GameDocuments() {
    GameData::ResetForTests();
    std::vector<std::string> documents{GameDataDocument::Write(GameData::Instance())};
    GameData& state = GameData::Instance();
    state.VipGems = 1234;
    state.Played = 57;
    state.GDPRShown = true;
    state.AnaliticsAllowed = true;
    state.SetProgressLvl(41);
    documents.push_back(GameDataDocument::Write(state));
    GameData::ResetForTests();
    return documents;
}

std::string RemoteAnswer() {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, type] : game::RemoteConfig::RemoteConfigUpdater::Schema()) {
        switch (type) {
            case platform::ConfigValueType::Text:
                values[key] = "B";
                break;
            case platform::ConfigValueType::Int:
                values[key] = 5;
                break;
            case platform::ConfigValueType::Float:
                values[key] = 0.25;
                break;
            case platform::ConfigValueType::Bool:
                values[key] = true;
                break;
        }
    }
    return nlohmann::json{{"values", values}, {"assignment", {{"ABTestName", "pacing"}}}}.dump(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hf-fuzz-seeds OUT_DIR\n");
        return 2;
    }
    engine::Log::SetConsoleOutput(false);
    const fs::path out = argv[1];
    const fs::path assets = HF_SOURCE_ASSETS_DIR;
    fs::remove_all(out);

    const std::vector<std::string> documents = GameDocuments();
    for (size_t i = 0; i < documents.size(); ++i)
        Write(out / "game-document" / ("document-" + std::to_string(i) + ".json"), documents[i]);

    // A settings file as a flush writes it, holding the saved game and values of each type.
    const fs::path scratch = out / "prefs-scratch";
    fs::create_directories(scratch);
    {
        std::unique_ptr<engine::Prefs> prefs = engine::Prefs::Open(scratch.string());
        prefs->SetString(GameData::SAVE_KEY, documents.back());
        prefs->SetInt("AB", 1);
        prefs->SetInt("WindowWidth", 540);
        prefs->SetFloat("MusicVolume", 0.75f);
        prefs->SetString("Language", "ru");
        if (!prefs->Flush()) return 1;
    }
    Write(out / "prefs" / "prefs.json", Read(scratch / engine::Prefs::FILE_NAME));
    fs::remove_all(scratch);

    Write(out / "remote-answer" / "answer.json", RemoteAnswer());

    // The catalog in slices of lines, plus the piece list it indexes.
    {
        std::istringstream catalog(Read(assets / "text" / "CompositeLevels.txt"));
        std::string line, slice;
        int lines = 0, slices = 0;
        while (std::getline(catalog, line)) {
            slice += line + "\n";
            if (++lines % 25 == 0) {
                Write(out / "composite-catalog" / ("catalog-" + std::to_string(slices++) + ".txt"), slice);
                slice.clear();
            }
        }
        if (!slice.empty())
            Write(out / "composite-catalog" / ("catalog-" + std::to_string(slices) + ".txt"), slice);
        Write(out / "composite-catalog" / "pieces.json", Read(assets / "data" / "CompositeLevels.json"));
    }

    CopyAssets(assets, out / "template", {"rooms", "props", "ui", "bottles", "scenes"}, ".json");
    CopyAssets(assets, out / "localisation", {"localisation"}, ".json");
    Write(out / "sound-bank" / "bank.json", Read(assets / "sounds" / "bank.json"));
    std::printf("fuzz seeds written to %s\n", out.c_str());
    return 0;
}
