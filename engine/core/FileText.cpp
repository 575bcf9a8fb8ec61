/*
 * Reads a file through POSIX calls in fixed pieces and reports failure through the status and
 * message of the Result. Errors inside the loop leave it by break, so the descriptor is closed on
 * every path.
 */
#include "engine/core/FileText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Uses a larger unit only when it divides evenly: 8388608 gives "8 MiB", 1536 gives "1536 bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FileText::Result FileText::Read(const std::string& path, size_t maxBytes) {
    Result result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? Status::Missing : Status::Unreadable;
        result.error = "'" + path + "' cannot be read: " + std::strerror(errno);
        return result;
    }
    char piece[16384];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = Status::Unreadable;
            result.error = "'" + path + "' cannot be read: " + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        // Tested before appending, so the text never exceeds the limit and a file of exactly
        // maxBytes is accepted.
        if (result.text.size() + size_t(n) > maxBytes) {
            result.status = Status::TooLarge;
            result.error = "'" + path + "' is larger than " + SizeText(maxBytes) + "; it is not read";
            break;
        }
        result.text.append(piece, size_t(n));
    }
    ::close(fd);
    // Drops the part read before a failure.
    if (result.status != Status::Ok) result.text.clear();
    return result;
}

}  // namespace engine
