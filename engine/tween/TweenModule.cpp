/*
 * Passes object and component destruction on to the tween manager, with the packed id as kill
 * target.
 */
#include "engine/tween/TweenModule.h"

#include "engine/core/GameObject.h"

namespace engine {

void TweenModule::ObjectDestroyed(World&, GameObject& object) {
    _tweens.KillByTarget(object.Id().Packed());
}

void TweenModule::ComponentDestroyed(World&, Component& component) {
    _tweens.KillByTarget(component.Id().Packed());
}

}  // namespace engine
