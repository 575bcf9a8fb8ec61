/*
 * Silences the log, makes a per-process scratch folder and writes files for the fuzz targets.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

void QuietLog() {
    engine::Log::SetConsoleOutput(false);
    engine::Log::CloseFile();
}

const std::string& ScratchDir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hf-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
        if (!::mkdtemp(pattern.data())) {
            std::perror("hf-fuzz: cannot make a scratch folder");
            std::abort();
        }
        // The exit handler cannot capture, so it needs a static; built before atexit is called, it
        // outlives the handler.
        static std::string made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return pattern;
    }();
    return dir;
}

void WriteFile(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace fuzz
