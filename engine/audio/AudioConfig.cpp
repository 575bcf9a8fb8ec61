#include "engine/audio/AudioConfig.h"

#include "engine/core/Paths.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

AudioConfig AudioConfig::Defaults() {
    AudioConfig config;
    const std::string installed = Paths::InstalledAssetsDir();
    // An install keeps the clips beside the bank; a build folder has them where the build made them.
    config.clipDir = installed.empty() ? std::string(HF_GENERATED_DIR "/sounds") : installed + "/sounds";
    const std::vector<std::string> roots = Paths::AssetRoots();
    for (const std::string& root : roots) {
        const fs::path bank = fs::path(root) / "sounds" / "bank.json";
        if (config.bankPath.empty() && IsFile(bank)) config.bankPath = bank.string();
        if (root != Paths::BuiltInAssetsDir()) config.clipSearchDirs.push_back(root + "/sounds");
    }
    // Named even when it is missing, so the message says where the bank should have been.
    if (config.bankPath.empty()) config.bankPath = Paths::BuiltInAssetsDir() + "/sounds/bank.json";
    return config;
}

std::string AudioConfig::ClipPath(const std::string& clipName) const {
    const std::string file = clipName + ".wav";
    for (const std::string& dir : clipSearchDirs)
        if (IsFile(fs::path(dir) / file)) return dir + "/" + file;
    return clipDir + "/" + file;
}

}  // namespace engine
