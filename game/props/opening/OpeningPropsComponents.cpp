// The components of the props family: doors, cabinets, drawers, the falling table, water, the
// sink light, the toaster, the microwave, the washing machine, the toilet.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/core/PlayerBottleManager.h"
#include "game/props/PropsComponents.h"
#include "game/props/opening/BathroomDor.h"
#include "game/props/opening/BathroomSink.h"
#include "game/props/opening/BathroomWater.h"
#include "game/props/opening/GarageCabinet.h"
#include "game/props/opening/Microwave.h"
#include "game/props/opening/OpenPropsDoors.h"
#include "game/props/opening/TableFalling.h"
#include "game/props/opening/ToastForce.h"
#include "game/props/opening/Toaster.h"
#include "game/props/opening/Toilet.h"
#include "game/props/opening/WashingMachine.h"

namespace game {

void RegisterOpeningProps() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<BathroomDor>("BathroomDor")
        .Field("dor", &BathroomDor::dor)
        .Field("water", &BathroomDor::water);
    r.Register<GarageCabinet>("GarageCabinet")
        .Field("dorLeft", &GarageCabinet::dorLeft)
        .Field("dorRight", &GarageCabinet::dorRight);
    r.Register<OpenPropsDoors>("OpenPropsDoors")
        .Field("topShelf", &OpenPropsDoors::topShelf)
        .Field("downShelf", &OpenPropsDoors::downShelf)
        .Field("posZ", &OpenPropsDoors::posZ)
        .Field("speed", &OpenPropsDoors::speed)
        .Field("startPosZ", &OpenPropsDoors::startPosZ);
    r.Register<TableFalling>("TableFalling")
        .Field("legTransform", &TableFalling::legTransform)
        .Field("rb", &TableFalling::rb);
    r.Register<BathroomWater>("BathroomWater")
        .Field("WaterObject", &BathroomWater::WaterObject)
        .Field("WaterSprite_1", &BathroomWater::WaterSprite_1)
        .Field("WaterSprite_2", &BathroomWater::WaterSprite_2)
        .Field("startPos", &BathroomWater::startPos)
        .Field("finishpos", &BathroomWater::finishpos)
        .Field("speed", &BathroomWater::speed);
    r.Register<BathroomSink>("BathroomSink").Field("lightSprite", &BathroomSink::lightSprite);
    r.Register<Toaster>("Toaster")
        .Field("firstToast", &Toaster::firstToast)
        .Field("secondToast", &Toaster::secondToast)
        .Field("fired", &Toaster::fired);
    r.Register<ToastForce>("ToastForce").Field("_playerBottle", &ToastForce::_playerBottle);
    r.Register<Microwave>("Microwave")
        .Field("microwaveMesh", &Microwave::microwaveMesh)
        .Field("microwaveOffMat", &Microwave::microwaveOffMat)
        .Field("microwaveOnMat", &Microwave::microwaveOnMat)
        .Field("isPlayed", &Microwave::isPlayed);
    r.Register<WashingMachine>("WashingMachine")
        .Field("washingInsert", &WashingMachine::washingInsert)
        .Field("isPlayed", &WashingMachine::isPlayed);
    r.Register<Toilet>("Toilet");
    // The toasts wait on this layer, where the bottle and the toaster pass through them, until
    // they fly.
    engine::Layers::SetCollides(engine::Layers::IGNORE_COLLISION, engine::Layers::DEFAULT, false);
}

}  // namespace game
