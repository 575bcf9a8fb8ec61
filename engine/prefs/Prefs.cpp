/*
 * Keeps settings in an in-memory map and saves them as one JSON document through temporary files
 * and renames. Load fills the map from the main file or else the backup; setters and deletes then
 * change it and raise a change counter. A flush takes a snapshot of text, counter and backup flag,
 * Write puts it on disk under a mutex, and Written records its counter as saved. Write may run off
 * the main thread, so it touches no members but the folder, the mutex and the last written
 * version.
 */
#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int FORMAT_VERSION = 1;
constexpr const char* BACKUP_SUFFIX = ".bak";
// SweepTemporaryFiles finds leftovers by this part of the name, so a temporary file named without
// it would stay behind after a crash.
constexpr const char* TEMP_INFIX = ".tmp-";
constexpr const char* CORRUPT_INFIX = ".corrupt-";

Prefs* g_global = nullptr;

// Reads errno, so call it straight after the failed call, before a close or unlink can change the
// value.
std::string Errno(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// ---- the document ----

std::string Serialize(const Prefs::Map& values) {
    // These start as objects, not null: an empty section is then written as {}, while a null one
    // would make Parse reject the whole file.
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            floats[key] = *f;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = {{"version", FORMAT_VERSION}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Replace rather than throw on a string that is not valid UTF-8.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<Prefs::Value> ReadValue(const char* section, const json& v) {
    if (std::strcmp(section, "ints") == 0) {
        // The parser marks non-negative integers as unsigned, and is_number_integer is true for
        // those too, so this test comes first: read as int64_t, 18446744073709551615 would wrap to
        // -1 and pass. 3000000000 is above INT_MAX and is refused; -5 takes the second branch.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(INT_MAX)) return Prefs::Value(static_cast<int>(u));
        } else if (v.is_number_integer()) {
            auto s = v.get<int64_t>();
            if (s >= INT_MIN && s <= INT_MAX) return Prefs::Value(static_cast<int>(s));
        }
        return std::nullopt;
    }
    if (std::strcmp(section, "floats") == 0) {
        if (!v.is_number()) return std::nullopt;
        float f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return Prefs::Value(f);
    }
    if (!v.is_string()) return std::nullopt;
    return Prefs::Value(v.get<std::string>());
}

// A whole document or nothing: one bad entry makes the file unreadable, so a damaged file is
// never half-loaded.
std::optional<Prefs::Map> Parse(const std::string& text, const std::string& path, std::string& reason) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = text.empty() ? "empty file" : "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    Prefs::Map values;
    for (const char* section : {"ints", "floats", "strings"}) {
        auto it = doc.find(section);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            reason = std::string("'") + section + "' is not an object";
            return std::nullopt;
        }
        for (const auto& [key, v] : it->items()) {
            std::optional<Prefs::Value> value = ReadValue(section, v);
            if (!value) {
                reason = std::string("'") + section + "." + key + "' has the wrong type or range";
                return std::nullopt;
            }
            // Sections are read in the order ints, floats, strings and emplace does not overwrite,
            // so a key found in both ints and strings keeps its int.
            if (!values.emplace(key, std::move(*value)).second) {
                Log::Warning("Prefs: {}: key '{}' appears in more than one section; keeping the first", path,
                             key);
            }
        }
    }
    return values;
}

enum class ReadStatus { Ok, Missing, Unreadable };

// Changes out only on Ok and sets reason only on Unreadable. Missing is a separate result because
// Load moves an unreadable file aside, while a missing one leaves nothing to move.
ReadStatus ReadDocument(const std::string& path, Prefs::Map& out, std::string& reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        reason = std::strerror(errno);
        return ReadStatus::Unreadable;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ::close(fd);
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > FileText::MAX_BYTES) {
            reason = "larger than " + std::to_string(FileText::MAX_BYTES >> 20) + " MiB";
            ::close(fd);
            return ReadStatus::Unreadable;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    std::optional<Prefs::Map> values = Parse(text, path, reason);
    if (!values) return ReadStatus::Unreadable;
    out = std::move(*values);
    return ReadStatus::Ok;
}

// ---- files ----

bool WriteAll(int fd, const std::string& text) {
    // write may take only part of the text: if 4096 of 10000 bytes go out, the next call starts at
    // offset 4096 with 5904 left. A return of 0 counts as failure, so the loop cannot spin.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes text to a fresh temporary file in dir and syncs it; returns its path, or empty.
std::string WriteTemp(const std::string& dir, const std::string& text, std::string& error) {
    // mkstemp replaces the XXXXXX inside path itself, so path then holds the real name. The file
    // lies in dir because the later rename works only within one filesystem.
    std::string path = dir + "/" + Prefs::FILE_NAME + TEMP_INFIX + "XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) {
        error = Errno("cannot create a temporary file in", dir);
        return {};
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = Errno("cannot write", path);
    // The data must reach the disk before the caller renames the file into place; otherwise a
    // crash could leave the final name on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Errno("cannot sync", path);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno("cannot close", path);
    }
    if (!ok) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power loss.
bool SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Makes backup hold what main holds now, replacing it in one step. A hard link costs no copy;
// where the filesystem has none, the bytes are copied through a temporary file.
bool KeepBackup(const std::string& dir, const std::string& main, const std::string& backup,
                std::string& error) {
    // link refuses a name that exists, so main cannot be linked straight onto an old backup: it
    // gets a scratch name, cleared first, which is then renamed over backup. Both names share one
    // file until Write renames new content over main; writing main in place would change the
    // backup too.
    std::string link = dir + "/" + Prefs::FILE_NAME + TEMP_INFIX + "bak-" + std::to_string(::getpid());
    ::unlink(link.c_str());
    if (::link(main.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), backup.c_str()) == 0) return true;
        error = Errno("cannot rename over", backup);
        ::unlink(link.c_str());
        return false;
    }
    if (errno == ENOENT) return true;  // nothing to keep

    std::error_code ec;
    uintmax_t size = fs::file_size(main, ec);
    int fd = ec ? -1 : ::open(main.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot read", main);
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (n != static_cast<ssize_t>(text.size())) {
        error = Errno("cannot read", main);
        return false;
    }
    std::string temp = WriteTemp(dir, text, error);
    if (temp.empty()) return false;
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        error = Errno("cannot rename over", backup);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Renames an unreadable file to <path>.corrupt-<UTC time>[-n]; returns the new name, or empty.
std::string KeepAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + CORRUPT_INFIX + stamp;
    std::string aside = base;
    std::error_code ec;
    // rename would replace an older kept file, so a taken name gets a number: a second file within
    // the same second ends in -2, a third in -3.
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("Prefs: {}", Errno("cannot move the unreadable file aside:", path));
        return {};
    }
    return aside;
}

// Load calls this before the store writes anything, so it cannot delete a temporary file the store
// itself is using. The prefix covers mkstemp files and KeepBackup's link, but not the .bak and
// .corrupt- files.
void SweepTemporaryFiles(const std::string& dir) {
    const std::string prefix = std::string(Prefs::FILE_NAME) + TEMP_INFIX;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (removeError) {
            Log::Warning("Prefs: cannot remove stale temporary file {}: {}", it->path().string(),
                         removeError.message());
        } else {
            Log::Info("Prefs: removed stale temporary file {}", it->path().string());
        }
    }
}

}  // namespace

// ---- the store ----

std::unique_ptr<Prefs> Prefs::Open(const std::string& dir) {
    std::unique_ptr<Prefs> prefs(new Prefs(dir));
    prefs->Load();
    return prefs;
}

Prefs* Prefs::Global() {
    return g_global;
}
void Prefs::SetGlobal(Prefs* prefs) {
    g_global = prefs;
}

Prefs::Prefs(std::string dir) : _dir(std::move(dir)) {}

Prefs::~Prefs() {
    if (g_global == this) g_global = nullptr;
}

std::string Prefs::FilePath() const {
    return _dir + "/" + FILE_NAME;
}
std::string Prefs::BackupPath() const {
    return FilePath() + BACKUP_SUFFIX;
}

void Prefs::Load() {
    std::string error;
    if (!Paths::EnsureDir(_dir, &error)) {
        Log::Error("Prefs: {}; settings will not be saved", error);
        return;
    }
    SweepTemporaryFiles(_dir);

    const std::string main = FilePath();
    const std::string backup = BackupPath();
    std::string reason;
    ReadStatus mainStatus = ReadDocument(main, _values, reason);
    if (mainStatus == ReadStatus::Ok) {
        _source = Source::Main;
        // Lets the next flush turn this file into the backup. On the other paths the flag stays
        // false, so the first flush leaves the backup alone.
        _mainFileIsGood = true;
        return;
    }
    if (mainStatus == ReadStatus::Unreadable) {
        std::string aside = KeepAside(main);
        Log::Warning("Prefs: {} cannot be read ({}); {}; trying the backup", main, reason,
                     aside.empty() ? std::string("left in place") : "kept it as " + aside);
    }

    // Also reached when the main file is simply missing, so a lost prefs.json is restored from its
    // backup.
    ReadStatus backupStatus = ReadDocument(backup, _values, reason);
    if (backupStatus == ReadStatus::Ok) {
        _source = Source::Backup;
        ++_version;  // the next flush writes the main file again
        Log::Warning("Prefs: loaded the backup {}", backup);
        return;
    }
    _values.clear();
    if (backupStatus == ReadStatus::Unreadable) {
        std::string aside = KeepAside(backup);
        Log::Warning("Prefs: backup {} cannot be read either ({}); {}; starting with empty settings", backup,
                     reason, aside.empty() ? std::string("left in place") : "kept it as " + aside);
    } else if (mainStatus == ReadStatus::Unreadable) {
        Log::Warning("Prefs: no backup {}; starting with empty settings", backup);
    } else {
        Log::Info("Prefs: no stored settings in {}; starting empty", _dir);
    }
}

std::vector<std::string> Prefs::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so matching keys stand together: with "audio.music", "audio.sfx" and
    // "video.mode", the prefix "audio." starts at the first and stops at "video.mode".
    for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

// Parses the backup afresh into a local map. It takes no lock: KeepBackup swaps the backup by
// rename, so a file already open still reads as one whole version.
std::optional<std::string> Prefs::BackupString(std::string_view key) const {
    Map backup;
    std::string reason;
    if (ReadDocument(BackupPath(), backup, reason) != ReadStatus::Ok) return std::nullopt;
    auto it = backup.find(key);
    if (it == backup.end()) return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

// The setters end here. The counter rises only on a real change, so storing the same value every
// frame leaves a clean store clean. Replacing int 1 with float 1.0 does count, as the variant
// holds another type.
void Prefs::Put(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    ++_version;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}
void Prefs::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
    // The JSON library writes NaN and infinity as null, which ReadValue refuses, and one refused
    // entry makes Parse reject the whole file at the next start.
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: refusing to store {} under '{}'", value, key);
        return;
    }
    Put(key, Value(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    const std::string* s = it == _values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return s != nullptr ? *s : std::string(defaultValue);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    // get_if gives null for another type, so nothing is converted: a key holding the float 2.5
    // returns the default here. The other getters work the same way.
    const int* i = it == _values.end() ? nullptr : std::get_if<int>(&it->second);
    return i != nullptr ? *i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    const float* f = it == _values.end() ? nullptr : std::get_if<float>(&it->second);
    return f != nullptr ? *f : defaultValue;
}

bool Prefs::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    ++_version;
}

void Prefs::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    ++_version;
}

Prefs::FlushResult Prefs::FlushIfDirty() {
    return IsDirty() ? Flush() : FlushResult{};
}

Prefs::Snapshot Prefs::TakeSnapshot() const {
    // Text and version are taken together: a later change raises _version above the snapshot's, so
    // the store is still dirty after Written.
    return {Serialize(_values), _mainFileIsGood, _version};
}

Prefs::FlushResult Prefs::Flush() {
    const Snapshot snapshot = TakeSnapshot();
    FlushResult result = Write(snapshot);
    for (const std::string& warning : result.warnings) Log::Warning("Prefs: {}", warning);
    if (!result) {
        Log::Error("Prefs: flush failed: {}", result.error);
        return result;
    }
    Written(snapshot);
    return result;
}

void Prefs::Written(const Snapshot& snapshot) {
    // Outcomes can arrive out of order: after a Flush at version 7, a writer's snapshot of version
    // 5 must not pull the saved count back to 5.
    _savedVersion = std::max(_savedVersion, snapshot.version);
    _mainFileIsGood = true;
}

Prefs::FlushResult Prefs::Write(const Snapshot& snapshot) {
    FlushResult result;
    auto fail = [&](std::string error) {
        result.ok = false;
        result.error = std::move(error);
        return result;
    };

    // Held to the end, so the version check and the renames belong to one write, and a Flush waits
    // here for a writer's save.
    const std::lock_guard<std::mutex> lock(_diskMutex);
    // If version 7 went to disk while version 5 waited for the lock, 5 is skipped. Equal versions
    // go on, so Flush on a clean store rewrites the file.
    if (snapshot.version < _lastWrittenVersion) return result;
    std::string error;
    if (!Paths::EnsureDir(_dir, &error)) return fail(error);
    // Comes before the backup step, so a full disk fails here with both files as they were.
    std::string temp = WriteTemp(_dir, snapshot.text, error);
    if (temp.empty()) return fail(error);

    const std::string main = FilePath();
    // Only a file this store read or wrote becomes the backup: an unreadable main file that could
    // not be moved aside must not replace a good backup.
    if (snapshot.keepBackup && !KeepBackup(_dir, main, BackupPath(), error))
        result.warnings.push_back("could not keep a backup: " + error);
    if (::rename(temp.c_str(), main.c_str()) != 0) {
        std::string renameError = Errno("cannot rename over", main);
        ::unlink(temp.c_str());
        return fail(renameError);
    }
    if (!SyncDir(_dir)) result.warnings.push_back(Errno("cannot sync folder", _dir));
    // Set only once the rename has worked, so a failed write does not cause another snapshot to be
    // skipped.
    _lastWrittenVersion = snapshot.version;
    return result;
}

}  // namespace engine
