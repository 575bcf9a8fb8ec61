#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test is done.

#include <string>
#include <string_view>
#include <vector>

namespace support {

class ScratchDir {
public:
    /// Makes <temp>/<prefix>-XXXXXX (the system's temporary folder, $TMPDIR when set). Throws
    /// std::runtime_error naming the folder when it cannot be made, which fails the test.
    explicit ScratchDir(std::string_view prefix = "hf-test");
    /// Removes the folder and its content, read-only or not; errors are ignored.
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return _path; }
    /// The path of an entry inside the folder (which need not exist).
    std::string operator/(std::string_view name) const;
    /// Names of the entries directly inside the folder that start with prefix, sorted.
    std::vector<std::string> Entries(std::string_view prefix = "") const;

private:
    std::string _path;
};

}  // namespace support
