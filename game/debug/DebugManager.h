#pragma once
// The game's switchable trace log: the bracketed "[Screen::Handler]" lines of every subsystem.
// Off unless the build switches it on; when on, lines go to the engine log.

#include <string_view>

namespace game {

class DebugManager {
public:
    /// A build-time switch: no operation of the game changes it.
#ifdef HF_DEBUG_LOG
    static inline bool logEnabled = true;
#else
    static inline bool logEnabled = false;
#endif

    /// Writes the message to the engine log when logEnabled is true; otherwise does nothing.
    static void Log(std::string_view message);
};

}  // namespace game
