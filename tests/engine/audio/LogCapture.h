#pragma once
// Records the engine log's lines while it lives.

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() { Log::SetListener(&LogCapture::Record, this); }
    ~LogCapture() { Log::SetListener(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines at or above the level that contain every one of the fragments.
    int Count(LogLevel atLeast, std::initializer_list<std::string_view> fragments = {}) const {
        int count = 0;
        for (const Line& line : lines) {
            if (line.level < atLeast) continue;
            bool all = true;
            for (std::string_view f : fragments) all = all && line.text.find(f) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }
    const std::vector<Line>& Lines() const { return lines; }

private:
    static void Record(LogLevel level, std::string_view text, void* user) {
        static_cast<LogCapture*>(user)->lines.push_back({level, std::string(text)});
    }
    std::vector<Line> lines;
};

}  // namespace engine::test
