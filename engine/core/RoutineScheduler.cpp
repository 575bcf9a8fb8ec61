/*
 * Runs each started routine as a chain of nested coroutines, held by an entry with the root handle
 * and the leaf, the innermost coroutine. Start runs a routine to its first wait; ResumeDue and
 * ResumeEndOfFrame then each begin a new pass, test the leaf's wait and resume what is due.
 * Awaiting another routine moves the leaf down to it, and its end moves the leaf back to the
 * parent.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

// ---- Routine plumbing ----

void Routine::promise_type::unhandled_exception() {
    // Rethrown so that its type can be matched. The exception goes no further: the coroutine
    // proceeds to its final suspend, so a parent awaiting it resumes as if it had ended normally.
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("a routine stopped with an exception: {}", ex.what());
    } catch (...) {
        Log::Error("a routine stopped with an unknown exception");
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.continuation) {
        // The parent's next wait is stored in its own promise, so the leaf must point there before
        // the parent runs on.
        if (p.entry) p.entry->leaf = p.parent;
        return p.continuation;
    }
    // A root has no parent: control returns to Resume, which finds the root done and removes the
    // entry.
    return std::noop_coroutine();
}

// Returning the child's handle starts it at once, within the same Resume. The entry is copied down
// at each level, so a deeply nested routine can still move the leaf of its root's entry.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = _h.promise();
    child.continuation = awaiting;
    child.parent = &awaiting.promise();
    child.entry = awaiting.promise().entry;
    if (child.entry) child.entry->leaf = &child;
    return _h;
}

// Never ready, so even WaitSeconds(0) suspends and resumes in a later pass.
bool detail::WaitAwaiter::await_ready() const noexcept {
    return false;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.condition = condition;
    if (kind == WaitKind::Seconds) p.until = Time::time() + amount;
    if (kind == WaitKind::Realtime) p.until = Time::realtimeSinceStartup() + amount;
    if (auto* s = RoutineScheduler::Current()) s->BeginWait(p);
}

bool RoutineHandle::IsRunning() const {
    auto* s = RoutineScheduler::Current();
    return id != 0 && s && s->IsRunning(id);
}

void RoutineHandle::Stop() {
    if (auto* s = RoutineScheduler::Current(); s && id != 0) s->Stop(id);
    id = 0;
}

// ---- Scheduler ----

RoutineScheduler::RoutineScheduler() : _previous(g_current) {
    g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (g_current == this) g_current = _previous;
}

RoutineScheduler* RoutineScheduler::Current() {
    return g_current;
}

void RoutineScheduler::BeginWait(Routine::promise_type& p) {
    p.frame = Time::frameCount();
    p.pass = _pass;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++_nextId;
    entry->owner = owner;
    entry->root = routine.Release();
    entry->root.promise().entry = entry.get();
    entry->leaf = &entry->root.promise();
    uint64_t id = entry->id;
    RoutineEntry& e = *entry;
    _entries.emplace(id, std::move(entry));
    _order.push_back(id);
    Resume(e);
    return IsRunning(id) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // While this is set, Remove only marks the entry, since a coroutine must not be destroyed
    // while it executes. A routine that stops itself is therefore freed below, once it has
    // suspended; e is gone after that call.
    e.running = true;
    e.leaf->wait = WaitKind::None;
    e.leaf->condition = nullptr;
    Routine::Handle::from_promise(*e.leaf).resume();
    e.running = false;
    if (e.stopped || e.root.done()) Remove(e.id);
}

void RoutineScheduler::Remove(uint64_t id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) return;
    RoutineEntry& e = *it->second;
    if (e.running) {
        e.stopped = true;  // destroyed when its resume returns
        return;
    }
    // The entry leaves both containers before the frame is destroyed, because destructors of the
    // routine's locals may call back into the scheduler and must no longer find this id.
    Routine::Handle root = e.root;
    _entries.erase(it);
    std::erase(_order, id);
    // Destroying the root frame destroys any nested routine it is awaiting.
    root.destroy();
}

void RoutineScheduler::Stop(uint64_t id) {
    Remove(id);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    // Collected first because Remove erases from _order. An id that has gone in the meantime is
    // ignored by Remove.
    std::vector<uint64_t> ids;
    for (uint64_t id : _order)
        if (_entries.at(id)->owner == owner) ids.push_back(id);
    for (uint64_t id : ids) Remove(id);
}

void RoutineScheduler::StopAll() {
    std::vector<uint64_t> ids = _order;
    for (uint64_t id : ids) Remove(id);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = _entries.find(id);
    return it != _entries.end() && !it->second->stopped;
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p, bool endOfFrame) const {
    if (p.pass >= _pass) return false;  // began during this very pass
    switch (p.wait) {
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::NextFrame:
            // The pass test is not enough here: a wait begun in frame 10 ahead of that frame's
            // routine phase has an older pass, yet must hold until frame 11.
            return !endOfFrame && Time::frameCount() > p.frame;
        case WaitKind::Seconds:
            return !endOfFrame && Time::time() >= p.until;
        case WaitKind::Realtime:
            return !endOfFrame && Time::realtimeSinceStartup() >= p.until;
        case WaitKind::Until:
            return !endOfFrame && (!p.condition || p.condition());
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    ++_pass;
    // Routines started while resuming begin their waits in this pass and wait for the next.
    std::vector<uint64_t> ids = _order;
    for (uint64_t id : ids) {
        // A routine resumed earlier in this loop may have stopped this one, so each copied id is
        // looked up again.
        auto it = _entries.find(id);
        if (it == _entries.end() || it->second->stopped) continue;
        RoutineEntry& e = *it->second;
        if (IsDue(*e.leaf, false)) Resume(e);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // As a pass of its own, this lets an EndOfFrame wait begun in the routine phase end in the
    // same frame, while one begun during this loop waits for the next call.
    ++_pass;
    std::vector<uint64_t> ids = _order;
    for (uint64_t id : ids) {
        auto it = _entries.find(id);
        if (it == _entries.end() || it->second->stopped) continue;
        RoutineEntry& e = *it->second;
        if (IsDue(*e.leaf, true)) Resume(e);
    }
}

}  // namespace engine
