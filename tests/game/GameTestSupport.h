#pragma once
// Small helpers shared by the game's test suites: a scratch folder and a log recorder.

#include "engine/core/Log.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace game::test {

/// A fresh folder under /tmp, removed with its content afterwards.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/hf-game-XXXXXX";
        _path = mkdtemp(pattern) ? pattern : "";
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Records the engine log's lines while it lives.
class LogRecorder {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogRecorder() { engine::Log::SetListener(&LogRecorder::Record, this); }
    ~LogRecorder() { engine::Log::SetListener(nullptr, nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    /// Lines at or above the level holding every fragment.
    std::vector<std::string> Find(engine::LogLevel atLeast,
                                  std::initializer_list<std::string_view> fragments) const {
        std::vector<std::string> found;
        for (const Line& line : _lines) {
            if (line.level < atLeast) continue;
            bool all = true;
            for (std::string_view f : fragments) all = all && line.text.find(f) != std::string::npos;
            if (all) found.push_back(line.text);
        }
        return found;
    }

private:
    static void Record(engine::LogLevel level, std::string_view text, void* user) {
        static_cast<LogRecorder*>(user)->_lines.push_back({level, std::string(text)});
    }
    std::vector<Line> _lines;
};

}  // namespace game::test
