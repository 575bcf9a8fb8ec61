/*
 * Checks a web address and passes it to the system through SDL, or to a replacement opener when
 * one is set. SetOpener and Open share a function-local static; while it is empty, Open uses SDL.
 */
#include "engine/window/OpenUrl.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cctype>

namespace engine {

namespace {
OpenUrl::Opener& CustomOpener() {
    static OpenUrl::Opener opener;
    return opener;
}

// Only s is lowered, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool OpenUrl::IsAllowed(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ') return false;  // no spaces or control characters
    const char first = url[rest];
    return first != '/' && first != '?' && first != '#';
}

OpenUrlResult OpenUrl::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open '{}': only http and https addresses are opened", url);
        return OpenUrlResult::Refused;
    }
    // The view need not end in a null, which c_str() guarantees.
    const std::string address(url);
    bool ok;
    if (CustomOpener()) {
        ok = CustomOpener()(address);
    } else {
        ok = SDL_OpenURL(address.c_str()) == 0;
        if (!ok) Log::Warning("Could not open {}: {}", address, SDL_GetError());
    }
    return ok ? OpenUrlResult::Opened : OpenUrlResult::Failed;
}

void OpenUrl::SetOpener(Opener opener) {
    CustomOpener() = std::move(opener);
}

}  // namespace engine
