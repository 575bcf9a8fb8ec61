/*
 * Keeps a component's enabled state in step with its hooks and the World. Routines are started
 * under the component's Id, by which StopAllRoutines finds them again.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyPending && _gameObject && _gameObject->activeInHierarchy();
}

bool Component::IsBeingDestroyed() const {
    return _destroyPending || (_gameObject && _gameObject->IsBeingDestroyed());
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) {
        _gameObject->world().NoteStartConditionsChanged();
        _gameObject->world().RefreshLive(*this);
    }
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken) return;
    if (enabled && !_enableCalled) {
        // Set before the hook, so that an OnEnable which calls SetEnabled(false) still gets its
        // OnDisable.
        _enableCalled = true;
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("a routine cannot start on '{}': the object is inactive",
                     _gameObject ? _gameObject->name : std::string("?"));
        return {};
    }
    return _gameObject->world().Routines().Start(std::move(routine), Id());
}

void Component::StopAllRoutines() {
    if (_gameObject) _gameObject->world().Routines().StopOwnedBy(Id());
}

}  // namespace engine
