#pragma once
// The engine log: three levels, an on/off switch for ordinary lines, output to stderr and to a log file.
//
// Messages may carry rich-text colour tags ("<color=yellow>", "</color>", "<b>", "</b>").
// On a terminal they become ANSI colours; in the log file and on a pipe they are stripped.
// Callable from any phase of the frame; one thread only (the main thread), except
// Log::Write which is guarded so worker threads may log too.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

class Log {
public:
    /// Opens (appends to) the log file. An unwritable path is reported once on stderr and the
    /// log goes on to stderr alone.
    static void OpenFile(const std::string& path);
    static void CloseFile();

    /// The global switch for ordinary lines (the game turns it off in play). When off, Info lines
    /// are dropped; warnings and errors are always written.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    /// Messages below this level are dropped (default: everything is written).
    static void SetMinimumLevel(LogLevel level);
    /// When false, nothing goes to stderr (tests and benchmarks keep the file only).
    static void SetConsoleOutput(bool enabled);
    /// Lines below this level are kept off stderr but still reach the file (default: everything
    /// is shown). The game's --verbose shows info lines; a plain start shows warnings and errors.
    static void SetConsoleMinimumLevel(LogLevel level);

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Log, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Removes rich-text tags; exposed for tests and for sinks that cannot show colour.
    static std::string StripTags(std::string_view message);
    /// Turns colour tags into ANSI escapes (unknown tags are stripped).
    static std::string TagsToAnsi(std::string_view message);

    /// Test hook: every written line (tags kept) is also passed here. Empty to remove.
    using Listener = void (*)(LogLevel, std::string_view, void* user);
    static void SetListener(Listener listener, void* user);
};

}  // namespace engine
