// The components of the props family: the sounds of what the bottle hits.

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "game/props/PropsComponents.h"
#include "game/props/sounds/ActivateSound.h"
#include "game/props/sounds/CubesSound.h"
#include "game/props/sounds/OnGroundSound.h"
#include "game/props/sounds/Sound.h"
#include "game/props/sounds/SoundOnCollideWithTag.h"
#include "game/props/sounds/SoundOnGroundCollision.h"
#include "game/props/sounds/SoundOnPlayerCollision.h"
#include "game/props/sounds/Sounder.h"
#include "game/props/sounds/Sounds.h"

namespace game {

// Ties the sound components to their registry names and settable fields. State that a component
// works out for itself, such as _body and _hasBody of CubesSound, is not listed.
void RegisterCollisionSounds() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<Sounds>("Sounds").Field("_soundName", &Sounds::_soundName);
    // isTrigger selects which of the two contact callbacks acts, so it has to match the kind of
    // contact the prop's collider reports.
    r.Register<Sound>("Sound")
        .Field("soundOnCollide", &Sound::soundOnCollide)
        .Field("atTransform", &Sound::atTransform)
        .Field("isTrigger", &Sound::isTrigger);
    r.Register<ActivateSound>("ActivateSound").Field("soundOnTrigger", &ActivateSound::soundOnTrigger);
    // The tag starts out empty, so the one to listen for has to come from the setup.
    r.Register<SoundOnCollideWithTag>("SoundOnCollideWithTag")
        .Field("soundOnCollide", &SoundOnCollideWithTag::soundOnCollide)
        .Field("tag", &SoundOnCollideWithTag::tag)
        .Field("randomPitch", &SoundOnCollideWithTag::randomPitch);
    // A value given for collided does not last, as Start overwrites it.
    r.Register<OnGroundSound>("OnGroundSound")
        .Field("soundName", &OnGroundSound::soundName)
        .Field("collided", &OnGroundSound::collided);
    // Here Start leaves collided alone, so a block set up with true stays quiet until OnDisable
    // clears it.
    r.Register<CubesSound>("CubesSound")
        .Field("soundName", &CubesSound::soundName)
        .Field("collided", &CubesSound::collided);
    // No fields: the sound name comes from the Sounds component of the object that lands.
    r.Register<SoundOnGroundCollision>("SoundOnGroundCollision");
    r.Register<SoundOnPlayerCollision>("SoundOnPlayerCollision");
    r.Register<Sounder>("Sounder").Field("thisAnimator", &Sounder::thisAnimator);
}

}  // namespace game
