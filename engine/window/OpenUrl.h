#pragma once
// Opening a web address in the desktop's browser. Only http and https addresses are opened (the
// scheme in any letter case, followed by "://" and a host); anything else is refused with a log
// line and never reaches the browser.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class OpenUrlResult { Opened, Refused, Failed };

class OpenUrl {
public:
    static OpenUrlResult Open(std::string_view url);
    /// Whether Open would pass this address on.
    static bool IsAllowed(std::string_view url);
    /// Replaces the browser hand-off (tests); it returns whether the address was opened. An empty
    /// function restores the real one.
    using Opener = std::function<bool(const std::string& url)>;
    static void SetOpener(Opener opener);
};

}  // namespace engine
