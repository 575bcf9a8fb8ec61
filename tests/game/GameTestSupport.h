#pragma once
// The shared test helpers under the names the game's suites use.

#include "tests/support/Files.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

namespace game::test {

using support::LogRecorder;
using support::ScratchDir;

inline std::string ReadWholeFile(const std::string& path) {
    return support::ReadFile(path);
}

}  // namespace game::test
