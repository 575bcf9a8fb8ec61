#include "engine/prefs/PrefsFlusher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsFlusher::FlushIfDue(double now) {
    if (_prefs.IsDirty() && (_failures == 0 || now >= _nextTry)) Attempt(now);
}

void PrefsFlusher::FlushNow(double now) {
    if (_prefs.IsDirty()) Attempt(now);
}

void PrefsFlusher::Attempt(double now) {
    if (_prefs.Flush()) {
        if (_failures > 0)
            Log::Warning("Prefs: saving {} works again after {} failed tries", _prefs.FilePath(), _failures);
        _failures = 0;
        _retryDelay = 0.0;
        return;
    }
    ++_failures;
    _retryDelay = _failures == 1 ? FIRST_RETRY_SECONDS : std::min(_retryDelay * 2.0, MAX_RETRY_SECONDS);
    _nextTry = now + _retryDelay;
    // Prefs logs the reason of each try; this line says it is the same trouble again.
    if (_failures == 1)
        Log::Warning("Prefs: saving {} failed; the changes are kept in memory, next try in {:g} s",
                     _prefs.FilePath(), _retryDelay);
    else
        Log::Warning("Prefs: saving {} failed again ({} times); next try in {:g} s", _prefs.FilePath(),
                     _failures, _retryDelay);
}

}  // namespace engine
