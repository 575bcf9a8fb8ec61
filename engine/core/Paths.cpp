/*
 * Works out the per-user folders the program writes to and the roots it reads assets from. A
 * per-user folder comes from the override if one is set, else from its environment variable, else
 * from the home folder, and is worked out again on each call. The two overrides are process-wide
 * strings, made absolute when they are set. The installed asset folder is instead looked up once
 * and kept.
 */
#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& OverrideDir() {
    static std::string dir;
    return dir;
}

std::string& AssetsOverrideDir() {
    static std::string dir;
    return dir;
}

// The size test keeps the root folder intact: "/a//" becomes "/a", but "//" stops at "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string AbsoluteNormal(const std::string& dir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    // If the current folder cannot be read, dir is normalised as given. lexically_normal folds "."
    // and ".." in the text alone, so the folder need not exist and symbolic links are not
    // followed.
    return WithoutTrailingSlash((ec ? fs::path(dir) : absolute).lexically_normal().string());
}

// An XDG variable counts only when set to an absolute path.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

std::string HomeDir() {
    if (const char* home = AbsoluteEnv("HOME")) return WithoutTrailingSlash(home);

    // sysconf returns -1 when it has no limit to report, hence the fallback size. The strings in
    // entry point into this buffer, so pw_dir must be copied before the function returns.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when the user simply has no entry, so both are
    // tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return WithoutTrailingSlash(found->pw_dir);
    }

    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (ec || cwd.empty()) cwd = "/tmp";
    Log::Warning("Paths: no home folder (HOME unset and no password entry); using {}", cwd);
    return cwd;
}

std::string Resolve(const char* variable, const char* defaultUnderHome) {
    if (!OverrideDir().empty()) return OverrideDir();
    if (const char* base = AbsoluteEnv(variable)) return WithoutTrailingSlash(base) + "/" + Paths::APP_ID;
    return HomeDir() + "/" + defaultUnderHome + "/" + Paths::APP_ID;
}

}  // namespace

std::string Paths::DataDir() {
    return Resolve("XDG_DATA_HOME", ".local/share");
}
std::string Paths::ConfigDir() {
    return Resolve("XDG_CONFIG_HOME", ".config");
}
std::string Paths::StateDir() {
    return Resolve("XDG_STATE_HOME", ".local/state");
}

void Paths::SetOverride(const std::string& dir) {
    if (dir.empty()) {
        OverrideDir().clear();
        return;
    }
    OverrideDir() = AbsoluteNormal(dir);
}

const std::string& Paths::Override() {
    return OverrideDir();
}

bool Paths::EnsureDir(const std::string& path, std::string* error) {
    std::error_code ec;
    // The return value is ignored because it is false for a folder that already exists; the
    // is_directory test below decides the result.
    if (!path.empty()) fs::create_directories(path, ec);
    if (!path.empty() && !ec && fs::is_directory(path, ec)) return true;
    if (error != nullptr) {
        std::string reason = path.empty() ? "empty path" : ec ? ec.message() : "exists and is not a folder";
        *error = "cannot create folder '" + path + "': " + reason;
    }
    return false;
}

void Paths::SetAssetsOverride(const std::string& dir) {
    AssetsOverrideDir() = dir.empty() ? std::string() : AbsoluteNormal(dir);
}

const std::string& Paths::AssetsOverride() {
    return AssetsOverrideDir();
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Paths::InstalledAssetsDir() {
    // The program does not move while it runs: looked up once.
    static const std::string dir = [] {
        const std::string exeDir = ExecutableDir();
        if (exeDir.empty()) return std::string();
        const fs::path assets = (fs::path(exeDir) / HF_INSTALL_ASSETS_FROM_BIN).lexically_normal();
        std::error_code ec;
        // With an error code argument a failed lookup reads as false instead of throwing, so it
        // ends in the empty result too.
        return fs::is_directory(assets / "scenes", ec) ? WithoutTrailingSlash(assets.string())
                                                       : std::string();
    }();
    return dir;
}

std::string Paths::BuiltInAssetsDir() {
    std::string installed = InstalledAssetsDir();
    return installed.empty() ? std::string(HF_SOURCE_ASSETS_DIR) : installed;
}

// With both the override and the variable set the list has three entries; with neither it has just
// the built-in one. The variable's value goes in as written, not made absolute as the override is.
std::vector<std::string> Paths::AssetRoots() {
    std::vector<std::string> roots;
    if (!AssetsOverride().empty()) roots.push_back(AssetsOverride());
    if (const char* env = std::getenv("HOUSEFLIP_ASSETS"); env && *env) roots.push_back(env);
    roots.push_back(BuiltInAssetsDir());
    return roots;
}

}  // namespace engine
