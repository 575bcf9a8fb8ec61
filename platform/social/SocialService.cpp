/*
 * Reports the service as started through a timer of the live World, or directly when there is
 * none.
 */
#include "platform/social/SocialService.h"

#include "engine/core/World.h"

#include <algorithm>

namespace platform {

SocialService& SocialService::Get() {
    static SocialService service;
    return service;
}

void SocialService::Initialize(std::function<void()> onDone) {
    // Comes before the neverAnswers check, so an earlier callback still waiting is dropped even
    // when this call will not answer.
    _pending.Dispose();
    if (_behaviour.neverAnswers) return;
    auto finish = [this, done = std::move(onDone)] {
        _initialized = true;
        if (done) done();
    };
    engine::World* world = engine::World::Instance();
    if (!world) {
        finish();
        return;
    }
    const double ms = std::max(0.0, _behaviour.answerSeconds) * 1000.0;
    _pending = world->StartTimer(ms, finish, /*unscaled=*/true);
}

void SocialService::ResetForTests() {
    _pending.Dispose();
    _behaviour = {};
    _initialized = false;
}

}  // namespace platform
