#pragma once
// Saves a Prefs store when a frame ends with unsaved changes. A save that fails (a full disk, a
// folder that cannot be written) is not retried every frame: the next try waits 1 s, then twice
// as long after each further failure, up to 60 s, and each failed try is logged once with the
// count so far. A save that works resets the delay. Main thread only.

namespace engine {

class Prefs;

class PrefsFlusher {
public:
    static constexpr double FIRST_RETRY_SECONDS = 1.0;
    static constexpr double MAX_RETRY_SECONDS = 60.0;

    explicit PrefsFlusher(Prefs& prefs) : _prefs(prefs) {}

    /// The end of a frame at real time `now` (seconds): saves unsaved changes unless a failed
    /// save asked to wait longer.
    void FlushIfDue(double now);
    /// Pause and quit: saves unsaved changes now, whatever the delay (a failure still counts).
    void FlushNow(double now);

    /// Failed saves in a row.
    int Failures() const { return _failures; }

private:
    void Attempt(double now);

    Prefs& _prefs;
    int _failures = 0;
    double _retryDelay = 0.0;
    double _nextTry = 0.0;
};

}  // namespace engine
