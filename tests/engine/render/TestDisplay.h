#pragma once
// Gives tests that need a real window a display: the one in DISPLAY, or an Xvfb started for
// this process (and stopped when it exits). Tests skip with the reason when neither works.

#include <string>

namespace engine::testing {

/// True when DISPLAY names a usable display afterwards; otherwise false and why.
bool EnsureDisplay(std::string* why);

}  // namespace engine::testing
