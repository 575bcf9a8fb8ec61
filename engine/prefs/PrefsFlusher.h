#pragma once
// Saves a Prefs store when a frame ends with unsaved changes. A save that fails (a full disk, a
// folder that cannot be written) is not retried every frame: the next try waits 1 s, then twice
// as long after each further failure, up to 60 s, and each failed try is logged once with the
// count so far. A save that works resets the delay. Main thread only.
//
// Mode::OnThisThread saves inside the call. Mode::OnWriterThread hands a snapshot of the store
// to a PrefsWriter and returns at once; the outcome is taken up at the next call (a failure then
// counts from the moment the save was started, so the delays are the same in both modes).
// Changes made while a save is under way go out with the next one. Finish, at exit, waits until
// the last changes are on disk.

#include <memory>

namespace engine {

class Prefs;
class PrefsWriter;

class PrefsFlusher {
public:
    static constexpr double FIRST_RETRY_SECONDS = 1.0;
    static constexpr double MAX_RETRY_SECONDS = 60.0;

    enum class Mode { OnThisThread, OnWriterThread };

    explicit PrefsFlusher(Prefs& prefs, Mode mode = Mode::OnThisThread);
    /// Waits for a save under way (its outcome is dropped: call Finish first to keep changes).
    ~PrefsFlusher();
    PrefsFlusher(const PrefsFlusher&) = delete;
    PrefsFlusher& operator=(const PrefsFlusher&) = delete;

    /// The end of a frame at real time `now` (seconds): saves unsaved changes unless a failed
    /// save asked to wait longer.
    void FlushIfDue(double now);
    /// Pause: saves unsaved changes now, whatever the delay (a failure still counts). With the
    /// writer thread busy, the save starts as soon as it is free (at a later FlushIfDue).
    void FlushNow(double now);
    /// Exit: saves what is unsaved and waits until it is on disk (or has failed).
    void Finish(double now);
    /// Blocks until a save under way is on disk and takes up its outcome (tests).
    void WaitForWriter();

    /// Failed saves in a row.
    int Failures() const { return _failures; }
    /// Saves that worked since creation.
    int Saves() const { return _saves; }

private:
    void Attempt(double now);
    void Collect();
    void Report(bool ok, double startedAt);

    Prefs& _prefs;
    std::unique_ptr<PrefsWriter> _writer;
    int _failures = 0;
    int _saves = 0;
    double _retryDelay = 0.0;
    double _nextTry = 0.0;
    double _startedAt = 0.0;  // when the save in the writer's hands began
    bool _urgent = false;     // a pause asked for a save while the writer was busy
};

}  // namespace engine
