/*
 * Decides when a store is saved and paces the retries. The entry points first collect a finished
 * writer outcome, then may call Attempt, which saves directly or hands over a snapshot; both ways
 * end in Report, which keeps the failure count and the delay.
 */
#include "engine/prefs/PrefsFlusher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsWriter.h"

namespace engine {

PrefsFlusher::PrefsFlusher(Prefs& prefs, Mode mode) : _prefs(prefs) {
    if (mode == Mode::OnWriterThread) _writer = std::make_unique<PrefsWriter>(prefs);
}

PrefsFlusher::~PrefsFlusher() = default;

void PrefsFlusher::FlushIfDue(double now) {
    // An outcome not yet collected keeps Busy true, so without this call no further save would
    // start.
    Collect();
    if (_writer && _writer->Busy()) return;
    // The delay applies only after a failure, and a pause request skips it.
    if (_prefs.IsDirty() && (_urgent || _failures == 0 || now >= _nextTry)) Attempt(now);
}

void PrefsFlusher::FlushNow(double now) {
    Collect();
    if (!_prefs.IsDirty()) return;
    if (_writer && _writer->Busy()) {
        _urgent = true;
        return;
    }
    Attempt(now);
}

void PrefsFlusher::Finish(double now) {
    // Start refuses a job while one is in hand, so the running save is settled first; IsDirty then
    // tells whether anything is left.
    WaitForWriter();
    if (!_prefs.IsDirty()) return;
    Attempt(now);
    WaitForWriter();
}

void PrefsFlusher::WaitForWriter() {
    if (!_writer) return;
    _writer->WaitUntilIdle();
    Collect();
}

void PrefsFlusher::Attempt(double now) {
    _urgent = false;
    if (_writer) {
        _startedAt = now;
        _writer->Start(_prefs.TakeSnapshot());
        return;
    }
    Report(bool(_prefs.Flush()), now);
}

void PrefsFlusher::Collect() {
    if (!_writer) return;
    std::optional<PrefsWriter::Outcome> done = _writer->TakeFinished();
    if (!done) return;
    for (const std::string& warning : done->result.warnings) Log::Warning("Prefs: {}", warning);
    if (done->result)
        _prefs.Written(done->snapshot);
    else
        Log::Error("Prefs: flush failed: {}", done->result.error);
    Report(done->result.ok, _startedAt);
}

void PrefsFlusher::Report(bool ok, double startedAt) {
    if (ok) {
        ++_saves;
        if (_failures > 0)
            Log::Warning("Prefs: saving {} works again after {} failed tries", _prefs.FilePath(), _failures);
        _failures = 0;
        _retryDelay = 0.0;
        return;
    }
    ++_failures;
    // The waits run 1, 2, 4, 8, 16, 32, then 60 s, as 64 is capped. If the second failed save in a
    // row started at 10 s, the next is due at 12 s.
    _retryDelay = _failures == 1 ? FIRST_RETRY_SECONDS : std::min(_retryDelay * 2.0, MAX_RETRY_SECONDS);
    _nextTry = startedAt + _retryDelay;
    // Prefs logs the reason of each try; this line says it is the same trouble again.
    if (_failures == 1)
        Log::Warning("Prefs: saving {} failed; the changes are kept in memory, next try in {:g} s",
                     _prefs.FilePath(), _retryDelay);
    else
        Log::Warning("Prefs: saving {} failed again ({} times); next try in {:g} s", _prefs.FilePath(),
                     _failures, _retryDelay);
}

}  // namespace engine
