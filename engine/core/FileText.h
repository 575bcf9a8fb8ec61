#pragma once
// Reading a whole file the game was given (templates, catalogs, settings, tables) as text, up to
// a size limit. The bytes are kept as they are, so binary assets (clips, fonts, pictures) are read
// the same way, each with a limit of its own. The file is read in pieces and the read stops once
// it passes the limit, so a huge file, or one that never ends (a device, a pipe), costs at most
// the limit in memory.

#include <cstddef>
#include <string>

namespace engine {

class FileText {
public:
    /// The limit for every file the game reads: far above any asset or save it writes (the
    /// largest template is a few hundred KiB).
    static constexpr size_t MAX_BYTES = size_t(8) << 20;

    enum class Status { Ok, Missing, Unreadable, TooLarge };
    struct Result {
        Status status = Status::Ok;
        /// The file's bytes when Ok; empty otherwise.
        std::string text;
        /// When not Ok: names the file and says what is wrong ("... is larger than 8 MiB; it is
        /// not read").
        std::string error;
        explicit operator bool() const { return status == Status::Ok; }
    };

    /// Reads the file at path, any thread. Never throws.
    static Result Read(const std::string& path, size_t maxBytes = MAX_BYTES);
};

}  // namespace engine
