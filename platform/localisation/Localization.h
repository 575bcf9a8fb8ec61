#pragma once
// The texts of the interface in the player's language. Terms are looked up in the tables of the
// current language, then in English; a term that neither has reads as the term itself (and is
// logged once), so a missing translation never shows an empty button.
//
// Tables: assets/localisation/<code>/*.json, each a flat object {"TERM": "text", ...}; all files
// of a language are merged (a later file in name order wins on a duplicate term). A malformed
// file is logged and skipped. The language code comes from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG: "ru_RU.UTF-8" reads "ru"; "zh_CN" reads "zh"), or English when it names
// a language without tables. Main thread only; tables load on first use.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Localization {
public:
    /// The text of a term in the current language (see above for fallbacks).
    static std::string GetTranslation(std::string_view term);
    /// Whether the current language or English has the term.
    static bool HasTerm(std::string_view term);
    /// Two-letter code of the current language ("en", "ru", "tr", "ja", "zh", ...).
    static std::string CurrentLanguageCode();
    /// Switches language (tests, a language option); a code without tables falls back to "en".
    /// Listeners run after the switch.
    static void SetLanguage(std::string_view code);
    /// The codes that have tables.
    static std::vector<std::string> Languages();
    /// Called after every language switch (texts refresh themselves).
    static int AddLanguageChangedListener(std::function<void()> fn);
    static void RemoveLanguageChangedListener(int id);

    /// Reads tables from other folders (each holding <code>/*.json; the first folder holding a
    /// file gives it, as the asset roots do); tests. Resets the language to the one the
    /// environment names. By default the folders are localisation/ of each asset root.
    static void LoadFrom(std::vector<std::string> localisationDirs);
    /// The code an environment value names ("ru_RU.UTF-8" -> "ru", "C" or "" -> "").
    static std::string CodeFromLocale(std::string_view locale);
};

}  // namespace platform
