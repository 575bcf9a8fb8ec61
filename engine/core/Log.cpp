/*
 * Sends each log message to up to three places: a listener callback, stderr and an append-mode
 * file. The settings sit in one process-wide state object; Write filters by level and then, under
 * the mutex, gives the listener the raw text and renders it for the other two. Both renderings
 * come from one tag scanner, which StripTags and TagsToAnsi drive with different callbacks. The
 * file gets lines only between OpenFile and CloseFile, while the console works from the start.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::atomic<bool> enabled{true};
    LogLevel minimum = LogLevel::Log;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Log;
    Log::Listener listener = nullptr;
    void* listenerUser = nullptr;
};

// Built on the first call, so code that logs during static initialisation finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}

// An unknown colour gives an empty string, so the caller can append the result without a test. The
// lookup is case-sensitive.
const char* AnsiFor(std::string_view colour) {
    static const std::unordered_map<std::string_view, const char*> table = {
        {"red", "\x1b[31m"},     {"green", "\x1b[32m"},        {"yellow", "\x1b[33m"}, {"blue", "\x1b[34m"},
        {"magenta", "\x1b[35m"}, {"cyan", "\x1b[36m"},         {"white", "\x1b[37m"},  {"grey", "\x1b[90m"},
        {"gray", "\x1b[90m"},    {"orange", "\x1b[38;5;208m"}, {"lime", "\x1b[92m"},   {"black", "\x1b[30m"},
    };
    auto it = table.find(colour);
    return it == table.end() ? "" : it->second;
}

// Walks the message, handing each tag to onTag and each run of text to onText.
template <typename OnText, typename OnTag>
void ScanTags(std::string_view m, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < m.size()) {
        size_t open = m.find('<', i);
        if (open == std::string_view::npos) {
            onText(m.substr(i));
            return;
        }
        size_t close = m.find('>', open);
        std::string_view tag =
            close == std::string_view::npos ? std::string_view{} : m.substr(open + 1, close - open - 1);
        bool isTag = !tag.empty() &&
                     (tag.starts_with("color") || tag.starts_with("/color") || tag == "b" || tag == "/b" ||
                      tag == "i" || tag == "/i" || tag.starts_with("size") || tag.starts_with("/size"));
        // A '<' that starts no known tag is ordinary text, as is one that is never closed. Only
        // the text up to and including it is emitted, so a real tag further on is still found: "a
        // < b" goes out as "a <" and then " b".
        if (!isTag) {
            onText(m.substr(i, open + 1 - i));
            i = open + 1;
            continue;
        }
        onText(m.substr(i, open - i));
        onTag(tag);
        i = close + 1;
    }
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Closing the earlier file first lets OpenFile be called again to switch files without leaking
    // a handle.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file)
        std::fprintf(stderr, "warning: cannot write the log file %s; logging to stderr only\n", path.c_str());
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
void Log::SetConsoleOutput(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleMinimumLevel(LogLevel level) {
    State().consoleMinimum = level;
}

void Log::SetListener(Listener listener, void* user) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = listener;
    s.listenerUser = user;
}

std::string Log::StripTags(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    ScanTags(
        message, [&](std::string_view t) { out += t; }, [](std::string_view) {});
    return out;
}

std::string Log::TagsToAnsi(std::string_view message) {
    std::string out;
    out.reserve(message.size() + 16);
    ScanTags(
        message, [&](std::string_view t) { out += t; },
        [&](std::string_view tag) {
            if (tag.starts_with("color=")) {
                std::string_view c = tag.substr(6);
                // Drops the surrounding quotes: "red" with its quotes has 5 characters, so
                // substr(1, 3) leaves red. A lone quote has size 1 and becomes an empty colour.
                if (!c.empty() && c.front() == '"') c = c.substr(1, c.size() >= 2 ? c.size() - 2 : 0);
                out += AnsiFor(c);
            } else if (tag == "b") {
                out += "\x1b[1m";
            } else if (tag == "/color" || tag == "/b") {
                out += "\x1b[0m";
            }
        });
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // The switch quiets ordinary lines only: a warning or an error is what a bug report needs.
    if ((!s.enabled && level < LogLevel::Warning) || level < s.minimum) return;
    // Held across all the outputs, so lines from different threads do not mix and the file cannot
    // be closed during a write. The mutex is not recursive: a listener must not log or call
    // SetListener, OpenFile or CloseFile.
    std::lock_guard lock(s.mutex);
    // Runs before the console test, so the listener also sees lines that are kept off stderr.
    if (s.listener) s.listener(level, message, s.listenerUser);
    const char* prefix = LevelPrefix(level);
    if (s.console && level >= s.consoleMinimum) {
        static const bool tty = isatty(fileno(stderr)) != 0;
        if (tty) {
            const char* colour = level == LogLevel::Error     ? "\x1b[31m"
                                 : level == LogLevel::Warning ? "\x1b[33m"
                                                              : "";
            // The first reset limits the level colour to the prefix; the last one stops a colour
            // left open in the message from running into later output.
            std::fprintf(stderr, "%s%s\x1b[0m%s\x1b[0m\n", colour, prefix, TagsToAnsi(message).c_str());
        } else {
            std::fprintf(stderr, "%s%s\n", prefix, StripTags(message).c_str());
        }
    }
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix, StripTags(message).c_str());
        // Flushed after each line so that the latest lines are in the file even if the process
        // then crashes.
        std::fflush(s.file);
    }
}

}  // namespace engine
