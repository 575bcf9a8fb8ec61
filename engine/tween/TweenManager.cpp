/*
 * Creates tweens and returns handles to them, while the pool stores and advances them. A value
 * tween's getter, setter and end go into a driver, which the pool keeps in a node together with
 * the duration. Handles hold only weak pointers to the pool, so they do not keep it alive after
 * the manager is gone.
 */
#include "engine/tween/TweenManager.h"

#include <cassert>
#include <cmath>

#include "engine/tween/detail/TweenPool.h"
#include "engine/tween/detail/ValueDrivers.h"

namespace engine {
namespace {

// Set by a constructor only while null, and cleared only by the manager it points to. Another
// manager already alive does not take over then; the next one constructed does.
TweenManager* g_instance = nullptr;

// Setter is a separate parameter because float setters take a value and vector setters a const
// reference.
template <typename T, typename Setter>
Tween MakeLerp(detail::TweenPool& pool, std::function<T()> get, Setter set, const T& end, float duration) {
    assert(get && set && "a tween needs a getter and a setter");
    // Still needed where NDEBUG removes the assert: the caller then gets an empty handle.
    if (!get || !set) return Tween();
    auto driver = std::make_unique<detail::LerpDriver<T, Setter>>(std::move(get), std::move(set), end);
    return pool.HandleOf(pool.Create(std::move(driver), duration));
}

}  // namespace

TweenManager::TweenManager() : _pool(std::make_shared<detail::TweenPool>()) {
    if (g_instance == nullptr) g_instance = this;
}

TweenManager::~TweenManager() {
    if (g_instance == this) g_instance = nullptr;
}

TweenManager* TweenManager::Instance() {
    return g_instance;
}

void TweenManager::Advance(float scaledDt, float unscaledDt) {
    _pool->Advance(scaledDt, unscaledDt);
}

Tween TweenManager::ToFloat(std::function<float()> get, std::function<void(float)> set, float end,
                            float duration) {
    return MakeLerp(*_pool, std::move(get), std::move(set), end, duration);
}

Tween TweenManager::ToVec2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                           const glm::vec2& end, float duration) {
    return MakeLerp(*_pool, std::move(get), std::move(set), end, duration);
}

Tween TweenManager::ToVec3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                           const glm::vec3& end, float duration) {
    return MakeLerp(*_pool, std::move(get), std::move(set), end, duration);
}

Tween TweenManager::ToVec4(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                           const glm::vec4& end, float duration) {
    return MakeLerp(*_pool, std::move(get), std::move(set), end, duration);
}

Tween TweenManager::ToRotation(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                               const glm::quat& end, float duration) {
    assert(get && set && "a tween needs a getter and a setter");
    if (!get || !set) return Tween();
    auto driver = std::make_unique<detail::RotationDriver>(std::move(get), std::move(set), end);
    return _pool->HandleOf(_pool->Create(std::move(driver), duration));
}

Tween TweenManager::Punch(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                          const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    assert(get && set && "a tween needs a getter and a setter");
    if (!get || !set) return Tween();
    // Vibrato 10 over 0.5 s gives 5 swings; over 0.1 s it gives 1, raised to 2, the least that
    // goes out and comes back. Negative inputs count as 0 and also give 2.
    const int swings =
        std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    auto driver = std::make_unique<detail::PunchDriver>(std::move(get), std::move(set), punch, swings,
                                                        std::clamp(elasticity, 0.0f, 1.0f));
    detail::TweenNode& node = _pool->Create(std::move(driver), duration);
    // Only a default: SetEase on the returned handle replaces it.
    node.ease = Ease::Linear;
    return _pool->HandleOf(node);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    // With no driver and no duration, the node just waits out its delay and completes. The
    // callback takes the onComplete place, so calling OnComplete on the returned handle would
    // replace it.
    detail::TweenNode& node = _pool->Create(nullptr, 0.0);
    node.delay = std::max(0.0f, delay);
    node.onComplete = std::move(callback);
    return _pool->HandleOf(node);
}

Sequence TweenManager::CreateSequence() {
    return _pool->SequenceHandleOf(_pool->CreateSequence());
}

int TweenManager::KillByTarget(uint64_t id) {
    return _pool->KillByTarget(id);
}
void TweenManager::KillAll() {
    _pool->KillAll();
}
size_t TweenManager::ActiveCount() const {
    return _pool->ActiveCount();
}

}  // namespace engine
