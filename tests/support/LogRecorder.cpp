/*
 * Collects the engine log's lines by registering as its listener, and lets tests search them. The
 * log hands each line to Record together with the recorder's address, Record appends it to _lines,
 * and Find, Count and Contains scan that list in order of arrival. Recording starts in the
 * constructor and ends in the destructor.
 */
#include "tests/support/LogRecorder.h"

namespace support {

namespace {

// An empty list gives true, so Count with a level alone counts each line at or above it.
bool HoldsAll(const std::string& text, std::initializer_list<std::string_view> fragments) {
    for (std::string_view f : fragments)
        if (text.find(f) == std::string::npos) return false;
    return true;
}

}  // namespace

LogRecorder::LogRecorder(Console console) : _console(console) {
    if (_console == Console::Silenced) engine::Log::SetConsoleOutput(false);
    engine::Log::SetListener(&LogRecorder::Record, this);
}

LogRecorder::~LogRecorder() {
    // The log holds a bare pointer to this object, so it has to be cleared before the object is
    // gone.
    engine::Log::SetListener(nullptr, nullptr);
    if (_console == Console::Silenced) engine::Log::SetConsoleOutput(true);
}

std::vector<std::string> LogRecorder::Find(engine::LogLevel atLeast,
                                           std::initializer_list<std::string_view> fragments) const {
    std::vector<std::string> found;
    for (const Line& line : _lines)
        if (line.level >= atLeast && HoldsAll(line.text, fragments)) found.push_back(line.text);
    return found;
}

int LogRecorder::Count(engine::LogLevel atLeast, std::initializer_list<std::string_view> fragments) const {
    int count = 0;
    for (const Line& line : _lines) count += line.level >= atLeast && HoldsAll(line.text, fragments) ? 1 : 0;
    return count;
}

bool LogRecorder::Contains(std::string_view fragment) const {
    for (const Line& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Static because the log takes a plain function and passes the recorder back as user. The text is
// copied, so the recorded line does not depend on the caller's buffer.
void LogRecorder::Record(engine::LogLevel level, std::string_view text, void* user) {
    static_cast<LogRecorder*>(user)->_lines.push_back({level, std::string(text)});
}

}  // namespace support
