/*
 * Runs Prefs::Write on one background thread, one job at a time. Start fills _job, Run takes it
 * through _writing to _finished, and TakeFinished empties that slot, which lets Start accept
 * again; _mutex guards all three.
 */
#include "engine/prefs/PrefsWriter.h"

#include <utility>

namespace engine {

PrefsWriter::PrefsWriter(Prefs& prefs) : _prefs(prefs), _thread([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

bool PrefsWriter::Start(Prefs::Snapshot snapshot) {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (_job || _writing || _finished) return false;
        _job = std::move(snapshot);
    }
    _wake.notify_one();
    return true;
}

bool PrefsWriter::Busy() const {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _job || _writing || _finished;
}

std::optional<PrefsWriter::Outcome> PrefsWriter::TakeFinished() {
    const std::lock_guard<std::mutex> lock(_mutex);
    return std::exchange(_finished, std::nullopt);
}

void PrefsWriter::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    // Does not wait for _finished to empty: the caller takes the outcome afterwards, so waiting
    // for that here could block for good.
    _done.wait(lock, [this] { return !_job && !_writing; });
}

void PrefsWriter::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        // A job handed over before the stop is still written: the exit keeps the last changes.
        _wake.wait(lock, [this] { return _stop || _job; });
        if (!_job) return;
        Prefs::Snapshot snapshot = std::move(*_job);
        _job.reset();
        _writing = true;
        // Unlocked during the slow write, so Busy and Start answer at once; _writing marks the job
        // meanwhile.
        lock.unlock();
        Prefs::FlushResult result = _prefs.Write(snapshot);
        // Frees the document early: Prefs::Written needs only the version.
        snapshot.text.clear();
        lock.lock();
        _writing = false;
        _finished = Outcome{std::move(snapshot), std::move(result)};
        _done.notify_all();
    }
}

}  // namespace engine
