/*
 * Holds the term tables, the chosen language and the change listeners in one process-wide State.
 * Every public call that reads terms or languages goes through EnsureLoaded first, which collects
 * the files, merges them per language and picks the language from the environment. Lookups then
 * try the current table and after it the English one. LoadFrom empties the tables and runs the
 * same loading again, while listeners survive it.
 */
#include "platform/localisation/Localization.h"

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace platform {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    bool loaded = false;
    std::vector<std::string> dirs;
    std::map<std::string, Table> tables;  // by language code
    std::string current = "en";
    // Terms already logged as missing, so that a text asked for every frame warns once.
    std::set<std::string, std::less<>> reportedMissing;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListener = 0;
};

State& S() {
    static State s;
    return s;
}

std::vector<std::string> DefaultDirs() {
    std::vector<std::string> dirs;
    for (const std::string& root : engine::TemplateLibrary::DefaultSearchRoots())
        dirs.push_back(root + "/localisation");
    return dirs;
}

// Merges one file into the table. Assignment overwrites, so the caller's file order decides which
// duplicate wins.
void ReadTable(const fs::path& file, Table& into) {
    const engine::FileText::Result text = engine::FileText::Read(file.string());
    if (!text) {
        engine::Log::Error("[Localization] {}; skipped", text.error);
        return;
    }
    // Parsing without exceptions: malformed text gives a discarded value, which the object check
    // below rejects.
    nlohmann::json j = nlohmann::json::parse(text.text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("[Localization] {} is not a JSON object of terms; skipped", file.string());
        return;
    }
    for (auto& [term, value] : j.items()) {
        if (value.is_string())
            into[term] = value.get<std::string>();
        else
            engine::Log::Warning("[Localization] {}: term {} is not a text; skipped", file.string(), term);
    }
}

// Takes the first variable that names a language. With LANGUAGE empty, LC_ALL "C" and LANG
// "ru_RU.UTF-8", the first two are passed over and the result is "ru".
std::string EnvironmentCode() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string code = Localization::CodeFromLocale(v);
        if (!code.empty()) return code;
    }
    return "en";
}

// Falls back to "en" without checking that English has a table, so Lookup must cope with a code
// that has none.
void Choose(std::string code) {
    State& s = S();
    s.current = s.tables.count(code) ? code : "en";
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    // Set before reading, so a search that finds nothing is not repeated on every call.
    s.loaded = true;
    if (s.dirs.empty()) s.dirs = DefaultDirs();
    // File by file, like every asset: the first folder holding <code>/<file>.json gives that
    // file (the --assets folder first), so a folder with one table keeps the others built in.
    std::map<std::string, std::map<std::string, fs::path>> files;  // code -> file name -> path
    for (const std::string& dir : s.dirs) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& lang : fs::directory_iterator(dir, ec)) {
            if (!lang.is_directory()) continue;
            auto& ofLanguage = files[lang.path().filename().string()];
            // emplace keeps an entry that exists, so the folder listed first wins for a given file
            // name.
            for (auto& f : fs::directory_iterator(lang.path(), ec))
                if (f.path().extension() == ".json")
                    ofLanguage.emplace(f.path().filename().string(), f.path());
        }
    }
    for (auto& [code, byName] : files) {
        Table& table = s.tables[code];
        // The map yields the files in name order, which makes the winner of a duplicate term
        // independent of the directory order.
        for (auto& [name, path] : byName) ReadTable(path, table);
    }
    if (s.tables.empty()) engine::Log::Warning("[Localization] no term tables found; terms show as they are");
    Choose(EnvironmentCode());
}

// Null when the language or the term is absent. The pointer goes into the table and is valid only
// until LoadFrom clears the tables.
const std::string* Lookup(std::string_view code, std::string_view term) {
    State& s = S();
    auto t = s.tables.find(std::string(code));
    if (t == s.tables.end()) return nullptr;
    auto it = t->second.find(term);
    return it == t->second.end() ? nullptr : &it->second;
}

// Because the round runs over a copy, a listener removed by another one during the round is still
// called once more.
void RaiseChanged() {
    auto listeners = S().listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn();
}

}  // namespace

std::string Localization::CodeFromLocale(std::string_view locale) {
    // LANGUAGE may list several ("ru:en"); the first counts.
    locale = locale.substr(0, locale.find(':'));
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a letter, so "pt_BR" gives "pt" and "C.UTF-8"
        // gives "c", which counts as no language below.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") return {};
    return code;
}

std::string Localization::GetTranslation(std::string_view term) {
    EnsureLoaded();
    State& s = S();
    if (const std::string* text = Lookup(s.current, term)) return *text;
    if (const std::string* text = Lookup("en", term)) return *text;
    // insert reports true only for a term not seen before, which limits the warning to one per
    // term.
    if (s.reportedMissing.insert(std::string(term)).second)
        engine::Log::Warning("[Localization] no text for term {}", term);
    return std::string(term);
}

bool Localization::HasTerm(std::string_view term) {
    EnsureLoaded();
    return Lookup(S().current, term) || Lookup("en", term);
}

std::string Localization::CurrentLanguageCode() {
    EnsureLoaded();
    return S().current;
}

void Localization::SetLanguage(std::string_view code) {
    EnsureLoaded();
    Choose(std::string(code));
    // Runs even when the language ends up unchanged, for instance after a fallback to the same
    // code.
    RaiseChanged();
}

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    std::vector<std::string> codes;
    for (auto& [code, table] : S().tables) codes.push_back(code);
    return codes;
}

int Localization::AddLanguageChangedListener(std::function<void()> fn) {
    State& s = S();
    // Ids start at 1 and are not reused, so a stale id removes nothing.
    s.listeners.emplace_back(++s.nextListener, std::move(fn));
    return s.nextListener;
}

void Localization::RemoveLanguageChangedListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

// An empty list brings back the default folders on loading. Listeners are not called here, unlike
// in SetLanguage.
void Localization::LoadFrom(std::vector<std::string> localisationDirs) {
    State& s = S();
    s.tables.clear();
    s.reportedMissing.clear();
    s.dirs = std::move(localisationDirs);
    s.loaded = false;
    EnsureLoaded();
}

}  // namespace platform
