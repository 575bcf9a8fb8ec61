/*
 * Forwards a handle's calls to its node in the pool, which is looked up again on each call by slot
 * and generation. Settings, Pause and Play write straight into the node, while Kill, Complete and
 * Rewind go through the pool. When the lookup fails nothing happens, and a setting still returns
 * the handle so a chain can go on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/detail/TweenPool.h"

namespace engine {

Tween::Tween(std::weak_ptr<detail::TweenPool> pool, uint32_t slot, uint32_t generation)
    : _pool(std::move(pool)), _slot(slot), _generation(generation) {}

// The pool is locked only during the lookup, so the pointer keeps nothing alive. Use it at once,
// and look it up again after anything that may run callbacks.
detail::TweenNode* Tween::Node() const {
    std::shared_ptr<detail::TweenPool> pool = _pool.lock();
    return pool ? pool->Find(_slot, _generation) : nullptr;
}

// Call this only after Node() has found a node, which shows that the pool exists; otherwise it may
// be null.
detail::TweenPool* Tween::Pool() const {
    return _pool.lock().get();
}

Tween& Tween::SetEase(Ease ease) {
    if (detail::TweenNode* n = Node()) n->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (detail::TweenNode* n = Node()) {
        // A count of -3 is stored as -1 and 0 as 1, so later code can test for endless with loops
        // < 0.
        n->loops = count < 0 ? -1 : std::max(1, count);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (detail::TweenNode* n = Node()) n->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (detail::TweenNode* n = Node()) n->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (detail::TweenNode* n = Node()) n->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
    // There is one link per tween: setting another on a transform tween replaces the check on its
    // object.
    if (detail::TweenNode* n = Node()) n->link = std::move(alive);
    return *this;
}

Tween& Tween::SetTarget(uint64_t id) {
    if (detail::TweenNode* n = Node()) n->target = id;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (detail::TweenNode* n = Node()) n->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (detail::TweenNode* n = Node()) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (detail::TweenNode* n = Node()) n->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (detail::TweenNode* n = Node()) n->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    detail::TweenNode* n = Node();
    if (n == nullptr) return;
    // Inside a sequence the jump to the end is skipped, because the sequence drives the value.
    if (complete && n->parent == nullptr) Pool()->Complete(*n);
    Pool()->Kill(*n);  // the node outlives a kill until the pool sweeps, so n is still valid here
}

void Tween::Complete() {
    if (detail::TweenNode* n = Node()) Pool()->Complete(*n);
}

void Tween::Rewind() {
    if (detail::TweenNode* n = Node()) Pool()->Rewind(*n);
}

void Tween::Restart() {
    detail::TweenNode* n = Node();
    if (n == nullptr || n->parent != nullptr) return;
    Pool()->Rewind(*n);
    // Rewinding can run user code that kills this tween, so it is unpaused only if the handle
    // still finds the same node.
    if (Node() == n) n->paused = false;
}

void Tween::Pause() {
    detail::TweenNode* n = Node();
    if (n != nullptr && n->parent == nullptr) n->paused = true;
}

void Tween::Play() {
    detail::TweenNode* n = Node();
    if (n != nullptr && n->parent == nullptr) n->paused = false;
}

bool Tween::IsActive() const {
    return Node() != nullptr;
}

// Also true during the delay, since only the paused and completed flags are looked at.
bool Tween::IsPlaying() const {
    const detail::TweenNode* n = Node();
    return n != nullptr && !n->paused && !n->completed;
}

bool Tween::IsComplete() const {
    const detail::TweenNode* n = Node();
    return n != nullptr && n->completed;
}

float Tween::Elapsed() const {
    const detail::TweenNode* n = Node();
    if (n == nullptr) return 0.0f;
    // position includes the delay. With delay 0.5, duration 2 and 3 loops, position 5 gives 4.5,
    // and position 8 gives 7.5, cut to 6. During the delay the result is 0; the inner max keeps
    // the upper bound from dropping below the lower one, as std::clamp requires.
    const double played = n->position - n->delay;
    const double all = n->loops < 0 ? played : n->duration * n->loops;
    return static_cast<float>(std::clamp(played, 0.0, std::max(0.0, all)));
}

float Tween::Duration() const {
    const detail::TweenNode* n = Node();
    return n == nullptr ? 0.0f : static_cast<float>(n->duration);
}

bool Tween::operator==(const Tween& other) const {
    // Compares ownership without locking, so handles to a destroyed pool still compare, and two
    // empty ones are equal.
    const bool samePool = !_pool.owner_before(other._pool) && !other._pool.owner_before(_pool);
    return samePool && _slot == other._slot && _generation == other._generation;
}

}  // namespace engine
