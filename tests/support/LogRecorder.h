#pragma once
// Records the engine log's lines while it lives, for tests that check what was reported.

#include "engine/core/Log.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class LogRecorder {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    /// Whether the recorded lines still go to the console as well.
    enum class Console { Shown, Silenced };

    /// Becomes the log's listener (there is one at a time; the last recorder made wins).
    explicit LogRecorder(Console console = Console::Shown);
    /// Stops listening; a silenced console is switched back on.
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    /// Lines at or above the level that hold every fragment.
    std::vector<std::string> Find(engine::LogLevel atLeast,
                                  std::initializer_list<std::string_view> fragments) const;
    int Count(engine::LogLevel atLeast, std::initializer_list<std::string_view> fragments = {}) const;
    /// Whether any line, at any level, holds the fragment.
    bool Contains(std::string_view fragment) const;
    const std::vector<Line>& Lines() const { return _lines; }

private:
    static void Record(engine::LogLevel level, std::string_view text, void* user);
    std::vector<Line> _lines;
    Console _console;
};

}  // namespace support
