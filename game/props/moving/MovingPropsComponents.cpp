// The components of the props family: sliders, the vacuum cleaner, the tilting plank, rides, the
// cup, the drill, scrolling and flickering surfaces, pedals.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/PropsComponents.h"
#include "game/props/moving/CupMover.h"
#include "game/props/moving/DrillMachine.h"
#include "game/props/moving/EraserMove.h"
#include "game/props/moving/ForwardBackMove.h"
#include "game/props/moving/MaterialMover.h"
#include "game/props/moving/SkateboardMover.h"
#include "game/props/moving/StopRightMover.h"
#include "game/props/moving/TopBotMover.h"
#include "game/props/moving/Treadmill.h"
#include "game/props/moving/TreadmillMoving.h"
#include "game/props/moving/UV.h"
#include "game/props/moving/Velo.h"

namespace game {

void RegisterMovingProps() {
    auto& r = engine::ComponentRegistry::Get();
    using Mode = InteractPrimitive::Mode;
    engine::RegisterEnum<Mode>({{"Static", int64_t(Mode::Static)},
                                {"HorizontalMove", int64_t(Mode::HorizontalMove)},
                                {"VerticalMove", int64_t(Mode::VerticalMove)},
                                {"BreakRight", int64_t(Mode::BreakRight)}});
    engine::RegisterEnum<MoverType>({{"Skate", int64_t(MoverType::Skate)},
                                     {"Shelf", int64_t(MoverType::Shelf)},
                                     {"Bike", int64_t(MoverType::Bike)}});
    r.Register<ForwardBackMove>("ForwardBackMove")
        .Field("body", &ForwardBackMove::body)
        .Field("minX", &ForwardBackMove::minX)
        .Field("maxX", &ForwardBackMove::maxX)
        .Field("timeAnim", &ForwardBackMove::timeAnim)
        .Field("timeAnimRndBias", &ForwardBackMove::timeAnimRndBias)
        .Field("localX", &ForwardBackMove::localX)
        .Field("mode", &ForwardBackMove::mode);
    r.Register<TopBotMover>("TopBotMover")
        .Field("body", &TopBotMover::body)
        .Field("minY", &TopBotMover::minY)
        .Field("maxY", &TopBotMover::maxY)
        .Field("timeAnim", &TopBotMover::timeAnim)
        .Field("timeAnimRndBias", &TopBotMover::timeAnimRndBias)
        .Field("localY", &TopBotMover::localY);
    r.Register<EraserMove>("EraserMove")
        .Field("cleanerHand", &EraserMove::cleanerHand)
        .Field("body", &EraserMove::body)
        .Field("minX", &EraserMove::minX)
        .Field("maxX", &EraserMove::maxX)
        .Field("firstPathTime", &EraserMove::firstPathTime)
        .Field("secondPathTime", &EraserMove::secondPathTime)
        .Field("localX", &EraserMove::localX)
        .Field("mode", &EraserMove::mode);
    r.Register<StopRightMover>("StopRightMover")
        .Field("body", &StopRightMover::body)
        .Field("angleTurn", &StopRightMover::angleTurn)
        .Field("timeAnim", &StopRightMover::timeAnim)
        .Field("angle", &StopRightMover::angle)
        .Field("triggered", &StopRightMover::triggered);
    r.Register<SkateboardMover>("SkateboardMover")
        .Field("thisTransform", &SkateboardMover::thisTransform)
        .Field("destination", &SkateboardMover::destination)
        .Field("duration", &SkateboardMover::duration)
        .Field("typeOfObj", &SkateboardMover::typeOfObj)
        .Field("moving", &SkateboardMover::moving);
    r.Register<CupMover>("CupMover")
        .Field("cupTransform", &CupMover::cupTransform)
        .Field("rb", &CupMover::rb)
        .Field("startPos", &CupMover::startPos)
        .Field("finishpos", &CupMover::finishpos)
        .Field("speed", &CupMover::speed);
    r.Register<DrillMachine>("DrillMachine")
        .Field("drillHead", &DrillMachine::drillHead)
        .Field("startPos", &DrillMachine::startPos)
        .Field("finishpos", &DrillMachine::finishpos);
    r.Register<MaterialMover>("MaterialMover")
        .Field("scrollSpeed", &MaterialMover::scrollSpeed)
        .Field("offset", &MaterialMover::offset)
        .Field("rend", &MaterialMover::rend)
        .Field("go", &MaterialMover::go);
    r.Register<Treadmill>("Treadmill")
        .Field("tm", &Treadmill::tm)
        .Field("alreadyPlaying", &Treadmill::alreadyPlaying);
    r.Register<TreadmillMoving>("TreadmillMoving").Field("moving", &TreadmillMoving::moving);
    r.Register<Velo>("Velo")
        .Field("pedals", &Velo::pedals)
        .Field("touched", &Velo::touched)
        .Field("rotation", &Velo::rotation);
    r.Register<UV>("UV")
        .Field("uvRand", &UV::uvRand)
        .Field("frameDelay", &UV::frameDelay)
        .Field("smoothScroll", &UV::smoothScroll)
        .Field("renderModel", &UV::renderModel)
        .Field("smX", &UV::smX)
        .Field("smY", &UV::smY);
}

}  // namespace game
