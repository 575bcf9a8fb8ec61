// The gameplay core's components, registered for templates in one place.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BottleTweaks.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/TweakableFloat.h"

namespace game {

void RegisterCoreComponents() {
    engine::ComponentRegistry::Get()
        .Register<PlayerBottleManager>("PlayerBottleManager")
        .Field("body", &PlayerBottleManager::body)
        .Field("modelRoot", &PlayerBottleManager::modelRoot)
        .Field("ShatteredPrefab", &PlayerBottleManager::ShatteredPrefab)
        .Field("collider", &PlayerBottleManager::collider)
        .Field("box", &PlayerBottleManager::box)
        .Field("trail", &PlayerBottleManager::trail)
        .Field("groundLayer", &PlayerBottleManager::groundLayer)
        .Field("firstKickPower", &PlayerBottleManager::firstKickPower)
        .Field("firstKickVector", &PlayerBottleManager::firstKickVector)
        .Field("preVector", &PlayerBottleManager::preVector)
        .Field("secondKickPower", &PlayerBottleManager::secondKickPower)
        .Field("secondKickVector", &PlayerBottleManager::secondKickVector)
        .Field("torqPower", &PlayerBottleManager::torqPower)
        .Field("flips", &PlayerBottleManager::flips)
        .Field("overshootTimeKoeff", &PlayerBottleManager::overshootTimeKoeff)
        .Field("gravity", &PlayerBottleManager::gravity)
        .Field("speedKoeff", &PlayerBottleManager::speedKoeff);
    engine::ComponentRegistry::Get()
        .Register<TweakableFloat>("TweakableFloat")
        .Field("slider", &TweakableFloat::slider)
        .Field("label", &TweakableFloat::label)
        .Field("value", &TweakableFloat::value)
        .Field("minValue", &TweakableFloat::minValue)
        .Field("maxValue", &TweakableFloat::maxValue)
        .Field("stepValue", &TweakableFloat::stepValue)
        .Field("nameParam", &TweakableFloat::nameParam);
    engine::ComponentRegistry::Get()
        .Register<BottleTweaks>("BottleTweaks")
        .Field("gravity", &BottleTweaks::gravity)
        .Field("horizontalSpeed", &BottleTweaks::horizontalSpeed)
        .Field("verticalSpeed", &BottleTweaks::verticalSpeed)
        .Field("speedFlip", &BottleTweaks::speedFlip)
        .Field("overshootKoeff", &BottleTweaks::overshootKoeff)
        .Field("_playerBottle", &BottleTweaks::_playerBottle)
        .Field("rootView", &BottleTweaks::rootView);
    engine::ComponentRegistry::Get()
        .Register<RigidBodyInfoUI>("RigidBodyInfoUI")
        .Field("label", &RigidBodyInfoUI::label)
        .Field("body", &RigidBodyInfoUI::body);
}

}  // namespace game
