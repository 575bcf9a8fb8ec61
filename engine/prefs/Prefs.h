#pragma once
// Stored settings: a key-value store of strings, ints and floats kept in one JSON file
// (prefs.json) in a folder, normally Paths::DataDir().
//
// Each key holds one value of one type; setting a key replaces whatever it held, whatever its
// type. A getter returns its default when the key is missing or holds another type. Keys and
// strings are UTF-8 (invalid bytes are stored as U+FFFD).
// Changes stay in memory until Flush (the engine calls FlushIfDirty when a frame ends with
// unflushed changes, and at pause and exit).
//
// On disk: a flush writes a uniquely named temporary file beside prefs.json, syncs it, keeps the
// current prefs.json as prefs.json.bak and renames the temporary file over prefs.json, then
// syncs the folder. A crash at any moment leaves prefs.json holding the old or the new content.
// Open sweeps temporary files left by a crash. A prefs.json that cannot be read (truncated, not
// JSON, wrong shape) is renamed to prefs.json.corrupt-<UTC time> and the backup is read instead;
// an unreadable backup is kept aside the same way and the store starts empty. Both are logged.
//
// Main thread only, except Write (below), which a writer thread may call: the main thread takes
// a Snapshot, the writer writes it, and the main thread hands the outcome back with Written.
// Writes of one store never overlap, and a snapshot older than one already on disk is not
// written over it (a Flush on the main thread and a writer's snapshot can meet in any order).
// Not copyable; the app owns the instance and may publish it as Global().

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    /// Where the loaded content came from.
    enum class Source { Main, Backup, Empty };

    struct FlushResult {
        bool ok = true;
        std::string error;  // names the file and the reason when !ok
        /// Trouble that did not stop the save (no backup kept, the folder not synced); Flush logs
        /// them, a caller of Write logs them itself.
        std::vector<std::string> warnings;
        explicit operator bool() const { return ok; }
    };

    /// What a flush writes, taken at one moment on the main thread.
    struct Snapshot {
        std::string text;         // the whole document
        bool keepBackup = false;  // the main file on disk is good and becomes the backup
        uint64_t version = 0;     // the store's change count when it was taken
    };

    /// Opens the store in dir, creating the folder when missing. Never fails: when the folder
    /// cannot be created or nothing can be read, the store starts empty (logged) and Flush reports
    /// why it cannot write.
    static std::unique_ptr<Prefs> Open(const std::string& dir);

    /// The store the engine and the game use; null until the app sets it. SetGlobal(nullptr)
    /// clears it, and so does destroying the published store.
    static Prefs* Global();
    static void SetGlobal(Prefs* prefs);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    /// A NaN or infinite value cannot be stored: it is logged and the key is left as it was.
    void SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    bool HasKey(std::string_view key) const;
    /// The keys that begin with prefix, in byte order.
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the store to disk now, dirty or not. On failure (unwritable folder, full disk) the
    /// file on disk is untouched, the failure is logged and returned, and the store stays dirty so
    /// the next flush tries again.
    FlushResult Flush();
    /// Flush when there are unflushed changes; ok without touching the disk otherwise.
    FlushResult FlushIfDirty();
    /// True when the store holds changes the file does not (also right after a load that had to
    /// fall back to the backup, so the main file gets rewritten). A snapshot being written by
    /// another thread still counts as unsaved until Written reports it.
    bool IsDirty() const { return _version != _savedVersion; }

    /// The store as a flush would write it now (main thread).
    Snapshot TakeSnapshot() const;
    /// Writes a snapshot the way Flush does (temporary file, sync, backup, rename, folder sync).
    /// Any thread; logs nothing (the caller logs the error and the warnings). Waits while another
    /// write of this store is under way; a snapshot older than the one last written is skipped
    /// and reported ok, since the disk already holds newer content.
    FlushResult Write(const Snapshot& snapshot);
    /// Main thread: the snapshot is on disk. The store is clean unless it changed since.
    void Written(const Snapshot& snapshot);

    /// The string under key in the backup file as it is on disk now (read at each call, the store
    /// is not changed); std::nullopt when the backup is missing or unreadable or holds no string
    /// there. Lets a user whose value in the main file is damaged in a way only it can tell look
    /// for the previous good one.
    std::optional<std::string> BackupString(std::string_view key) const;
    /// Tells the store that what it read from the main file is damaged in a way only its user can
    /// tell: the next flush rewrites the main file but leaves the backup as it is (instead of
    /// keeping the damaged file as the backup); later flushes keep backups as usual.
    void KeepBackupAsItIs() { _mainFileIsGood = false; }

    Source LoadedFrom() const { return _source; }
    const std::string& Dir() const { return _dir; }
    std::string FilePath() const;
    std::string BackupPath() const;

    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

private:
    explicit Prefs(std::string dir);
    void Load();
    void Put(std::string_view key, Value value);

    std::string _dir;
    Map _values;
    Source _source = Source::Empty;
    uint64_t _version = 0;             // counts changes
    uint64_t _savedVersion = 0;        // the change count the main file holds
    bool _mainFileIsGood = false;      // the main file on disk was read or written by this store
    std::mutex _diskMutex;             // one write at a time, whichever thread
    uint64_t _lastWrittenVersion = 0;  // guarded by _diskMutex
};

}  // namespace engine
