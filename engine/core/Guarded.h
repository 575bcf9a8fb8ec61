#pragma once
// Runs one component hook; a hook that throws is logged with its object and the frame goes on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {

template <typename Fn>
void Guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("{} of {} on '{}' failed: {}", hook, c.TypeName(), c.gameObject().name, ex.what());
    } catch (...) {
        Log::Error("{} of {} on '{}' failed", hook, c.TypeName(), c.gameObject().name);
    }
}

}  // namespace engine
