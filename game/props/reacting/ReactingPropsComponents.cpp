// The components of the props family: bouncers, animation reactions and figures, rotators, the fan, droppers.

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/LevelDef.h"
#include "game/props/PropsComponents.h"
#include "game/props/reacting/AnimateOnCollides.h"
#include "game/props/reacting/AnimateOnTriggers.h"
#include "game/props/reacting/Ball.h"
#include "game/props/reacting/BoxCandy.h"
#include "game/props/reacting/BoxerDrop.h"
#include "game/props/reacting/BoxerFrame.h"
#include "game/props/reacting/CoolerFan.h"
#include "game/props/reacting/DronRotator.h"
#include "game/props/reacting/DropChair.h"
#include "game/props/reacting/Flamingo.h"
#include "game/props/reacting/FunRotator.h"
#include "game/props/reacting/HomerAnimations.h"
#include "game/props/reacting/HomerMover.h"
#include "game/props/reacting/Horse.h"
#include "game/props/reacting/LisaAnimations.h"
#include "game/props/reacting/MargeAnimations.h"
#include "game/props/reacting/PhysicsEnabler.h"
#include "game/props/reacting/PunchUp.h"
#include "game/props/reacting/RubberDuck.h"
#include "game/props/reacting/Tire.h"
#include "game/props/reacting/TriggerLand.h"
#include "game/props/reacting/UfoRotator.h"

namespace game {

// Ties each component type to a name string and its settable fields to member pointers. The
// strings are separate from the C++ identifiers: renaming a member leaves its string as it was,
// and a template that uses a string depends on it staying the same. Members left out of a chain
// are run state or constants where the class is shown here.
void RegisterReactingProps() {
    auto& r = engine::ComponentRegistry::Get();
    // The enum names go in ahead of the fields animationsHomer, animationsLisa and animationsMarge
    // below, whose values templates may give by name.
    HomerAnimations::RegisterNames();
    LisaAnimations::RegisterNames();
    MargeAnimations::RegisterNames();

    // Only the depth of the squash is set up; the private _squash takes its rest scale from the
    // tyre at the first hit.
    r.Register<Tire>("Tire").Field("scaleDown", &Tire::scaleDown);
    r.Register<Flamingo>("Flamingo").Field("scaleDown", &Flamingo::scaleDown);
    r.Register<Ball>("Ball");
    // A SoundName that is not set stays an empty string, which OnCollisionEnter tests before it
    // plays.
    r.Register<PunchUp>("PunchUp").Field("SoundName", &PunchUp::SoundName);
    // The duck tests this reference before use, so one set up without an animator still kicks and
    // squeaks.
    r.Register<RubberDuck>("RubberDuck").Field("thisAnimator", &RubberDuck::thisAnimator);

    r.Register<AnimateOnCollides>("AnimateOnCollides")
        .Field("animator", &AnimateOnCollides::animator)
        .Field("animTrigOnCollide", &AnimateOnCollides::animTrigOnCollide)
        .Field("animTrigOnLeave", &AnimateOnCollides::animTrigOnLeave)
        .Field("animTrigOnDisable", &AnimateOnCollides::animTrigOnDisable);
    // The field names match those of AnimateOnCollides, but each chain points at the members of
    // its own class, so a field added to one does not appear in the other.
    r.Register<AnimateOnTriggers>("AnimateOnTriggers")
        .Field("animator", &AnimateOnTriggers::animator)
        .Field("animTrigOnCollide", &AnimateOnTriggers::animTrigOnCollide)
        .Field("animTrigOnLeave", &AnimateOnTriggers::animTrigOnLeave)
        .Field("animTrigOnDisable", &AnimateOnTriggers::animTrigOnDisable);
    r.Register<HomerAnimations>("HomerAnimations")
        .Field("animationsHomer", &HomerAnimations::animationsHomer)
        .Field("m_animator", &HomerAnimations::m_animator);
    // The default value 0 is hiphop, the first entry of HF_LISA_ANIMATIONS; reordering that list
    // changes what a stored number means.
    r.Register<LisaAnimations>("LisaAnimations")
        .Field("animationsLisa", &LisaAnimations::animationsLisa)
        .Field("m_animator", &LisaAnimations::m_animator);
    // A number outside the list does no harm in play: TriggerName returns an empty view and
    // OnEnable then sets no trigger.
    r.Register<MargeAnimations>("MargeAnimations")
        .Field("animationsMarge", &MargeAnimations::animationsMarge)
        .Field("m_animator", &MargeAnimations::m_animator);
    // As move is a field too, a figure can be set up with it already true, and OnTriggerEnter then
    // returns at once and never starts the walk.
    r.Register<HomerMover>("HomerMover")
        .Field("m_animator", &HomerMover::m_animator)
        .Field("move", &HomerMover::move);
    r.Register<BoxerFrame>("BoxerFrame");

    r.Register<DronRotator>("DronRotator")
        .Field("m_transforms", &DronRotator::m_transforms)
        .Field("m_rotateSpeed", &DronRotator::m_rotateSpeed);
    // The speed is added once per LateUpdate call, so the default of 10 degrees makes a full turn
    // in 36 frames.
    r.Register<UfoRotator>("UfoRotator")
        .Field("m_transform", &UfoRotator::m_transform)
        .Field("m_rotateSpeed", &UfoRotator::m_rotateSpeed)
        .Field("m_light", &UfoRotator::m_light)
        .Field("m_rigidbodies", &UfoRotator::m_rigidbodies)
        .Field("collided", &UfoRotator::collided);
    r.Register<FunRotator>("FunRotator")
        .Field("target", &FunRotator::target)
        .Field("speed", &FunRotator::speed)
        .Field("canRotate", &FunRotator::canRotate);
    r.Register<CoolerFan>("CoolerFan")
        .Field("maxDistance", &CoolerFan::maxDistance)
        .Field("blowPower", &CoolerFan::blowPower)
        .Field("windBlowParticles", &CoolerFan::windBlowParticles)
        .Field("fanSoundEnabled", &CoolerFan::fanSoundEnabled);
    // No fields: the angle and the times are compile-time constants, and the tween handle is run
    // state.
    r.Register<Horse>("Horse");
    r.Register<DropChair>("DropChair")
        .Field("rotation", &DropChair::rotation)
        .Field("time", &DropChair::time);
    r.Register<BoxerDrop>("BoxerDrop").Field("collided", &BoxerDrop::collided);
    r.Register<BoxCandy>("BoxCandy")
        .Field("emitter", &BoxCandy::emitter)
        .Field("timeToTurnOn", &BoxCandy::timeToTurnOn);
    // Without a particle system the contact has no effect, as OnTriggerEnter tests the reference
    // first.
    r.Register<TriggerLand>("TriggerLand").Field("particle", &TriggerLand::particle);
    // These two carry the result of CheckRigidbodys over into play. The rigidbodies scratch list
    // is left out because it is empty whenever that step returns.
    r.Register<PhysicsEnabler>("PhysicsEnabler")
        .Field("rbs", &PhysicsEnabler::rbs)
        .Field("levelDef", &PhysicsEnabler::levelDef);
}

}  // namespace game
