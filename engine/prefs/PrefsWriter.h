#pragma once
// Writes snapshots of a Prefs store on a thread of its own, so that a save never makes the frame
// wait for the disk (a save syncs the file and the folder, which can take many milliseconds).
//
// One snapshot at a time: Start hands one over while the writer is idle; the main thread takes
// the outcome with TakeFinished once the write is done. The store's whole on-disk protocol is
// Prefs::Write's, so a kill at any moment leaves the old or the new content. Destroying the
// writer finishes the write in hand first. Start, TakeFinished and WaitUntilIdle are for one
// thread (the one that owns the writer); the store must outlive the writer.

#include "engine/prefs/Prefs.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

class PrefsWriter {
public:
    struct Outcome {
        Prefs::Snapshot snapshot;  // without its text
        Prefs::FlushResult result;
    };

    explicit PrefsWriter(Prefs& prefs);
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Hands a snapshot to the writer thread and returns at once; false (and nothing taken) while
    /// an earlier snapshot is being written or its outcome has not been taken.
    bool Start(Prefs::Snapshot snapshot);
    /// A snapshot is being written, or its outcome waits to be taken.
    bool Busy() const;
    /// The outcome of the last snapshot once it is written (once), else std::nullopt.
    std::optional<Outcome> TakeFinished();
    /// Blocks until the snapshot in hand, if any, is written (exit and tests).
    void WaitUntilIdle();

private:
    void Run();

    Prefs& _prefs;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::optional<Prefs::Snapshot> _job;
    std::optional<Outcome> _finished;
    bool _writing = false;
    bool _stop = false;
    std::thread _thread;  // last: starts once everything above is set up
};

}  // namespace engine
