#pragma once
// Runs the routines of one World. Entries resume in the order they were started.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct RoutineEntry {
    uint64_t id = 0;
    ObjectId owner;
    Routine::Handle root;
    Routine::promise_type* leaf = nullptr;
    bool running = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// The scheduler of the live World (routines find their clock through it).
    static RoutineScheduler* Current();

    /// Runs the routine up to its first wait; returns a handle (empty if it finished at once).
    RoutineHandle Start(Routine routine, ObjectId owner);
    void Stop(uint64_t id);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    size_t Count() const { return _order.size(); }

    /// The frame's routine phase: resumes every wait that is due.
    void ResumeDue();
    /// The end-of-frame phase: resumes end-of-frame waits.
    void ResumeEndOfFrame();

    // Called by awaiters.
    void BeginWait(Routine::promise_type& p);

private:
    bool IsDue(const Routine::promise_type& p, bool endOfFrame) const;
    void Resume(RoutineEntry& e);
    void Remove(uint64_t id);

    std::unordered_map<uint64_t, std::unique_ptr<RoutineEntry>> _entries;
    std::vector<uint64_t> _order;
    uint64_t _nextId = 0;
    uint64_t _pass = 0;  // counts resume passes; a wait never resumes in the pass it began in
    RoutineScheduler* _previous = nullptr;
};

}  // namespace engine
