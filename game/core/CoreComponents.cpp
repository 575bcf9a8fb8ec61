// The gameplay core's components, registered for templates in one place: the bottle and its
// tuning panels, the session loop, the in-room controller, the finish, the camera rig and the
// bottle's looks (RegisterBottleVisualComponents). Field names are the template field names.
//
// | component          | fields (template name: kind)                                                    |
// |--------------------|----------------------------------------------------------------------------------|
// | Finisher           | confettis: path to an object with a ParticleSystem; confettisAmount: int (100)   |
// | FinishTrigger      | none (a trigger collider on the same object; reacts to tag "Player")             |
// | StateGameManager   | gamePlay: GameController object; _playerBottle: PlayerBottleManager object;      |
// |                    | _levels: LevelsControl object; loudspeakerSounds: list of sound names;           |
// |                    | loudspeakerLengths: list of seconds, one per sound (missing: 1 s);               |
// |                    | levelColors: list of palettes (RoomColorData.h), by palette index                |
// | GameController     | _playerBottle, _levels: object paths; backdrop: path to the full-screen object   |
// |                    | with a BackgroundTap (its taps start play in the main menu, kick during play)    |
// | CamTrack           | trackingObject: object path (the bottle); sourceAspect: [w, h]; offset: [x,y,z]; |
// |                    | offsetByAspect: bool                                                             |
// | CamMode            | standardCamera, vipCamera: paths to objects with a Camera                        |
// | CamFov             | thisCamera: path to an object with a Camera; defaultFov 60, minFov 60,           |
// |                    | maxFov 179, defaultWidth 1080, defaultHeight 1920                                |
// | SelfGame           | lastActionDelay: list of seconds before each replayed tap (on the bottle)        |
// | IdleJumping        | body, modelRoot, ShatteredPrefab (a shards object), collider, box, trail, and the |
// |                    | flight values firstKickPower, preVector, torqPower, flips, overshootTimeKoeff... |
// | LandSound          | soundName: the sound played on the first touch of the "Ground" layer             |
//
// PlayerBottleManager, TweakableFloat, BottleTweaks and RigidBodyInfoUI take the fields registered
// below under the members' own names.
//
// The bottle carries a collider tagged "Player" and a trigger tagged "PlayerFinish"; floors are on
// the "Ground" layer.

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BottleFeedback.h"
#include "game/core/BottleTweaks.h"
#include "game/core/BottleVisuals.h"
#include "game/core/CamFov.h"
#include "game/core/CamMode.h"
#include "game/core/CamTrack.h"
#include "game/core/FinishTrigger.h"
#include "game/core/Finisher.h"
#include "game/core/GameController.h"
#include "game/core/IdleJumping.h"
#include "game/core/LandSound.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/SelfGame.h"
#include "game/core/StateGameManager.h"
#include "game/core/TweakableFloat.h"
#include "game/levels/LevelsControl.h"

namespace game {

void RegisterCoreComponents() {
    engine::ComponentRegistry::Get()
        .Register<PlayerBottleManager>("PlayerBottleManager")
        .Field("body", &PlayerBottleManager::body)
        .Field("modelRoot", &PlayerBottleManager::modelRoot)
        .Field("ShatteredPrefab", &PlayerBottleManager::ShatteredPrefab)
        .Field("collider", &PlayerBottleManager::collider)
        .Field("finishTrigger", &PlayerBottleManager::finishTrigger)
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
        .Register<BottleFeedback>("BottleFeedback")
        .Field("bottle", &BottleFeedback::bottle)
        .Field("cleanTiltDegrees", &BottleFeedback::cleanTiltDegrees)
        .Field("baseOffset", &BottleFeedback::baseOffset)
        .Field("landSound", &BottleFeedback::landSound)
        .Field("landVolume", &BottleFeedback::landVolume)
        .Field("cleanSound", &BottleFeedback::cleanSound)
        .Field("cleanVolume", &BottleFeedback::cleanVolume);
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
    auto& r = engine::ComponentRegistry::Get();
    r.Register<Finisher>("Finisher")
        .Field("confettis", &Finisher::confettis)
        .Field("confettisAmount", &Finisher::confettisAmount);
    r.Register<FinishTrigger>("FinishTrigger");
    r.Register<SelfGame>("SelfGame").Field("lastActionDelay", &SelfGame::lastActionDelay);
    r.Register<IdleJumping>("IdleJumping")
        .Field("body", &IdleJumping::body)
        .Field("modelRoot", &IdleJumping::modelRoot)
        .Field("ShatteredPrefab", &IdleJumping::ShatteredPrefab)
        .Field("collider", &IdleJumping::collider)
        .Field("box", &IdleJumping::box)
        .Field("trail", &IdleJumping::trail)
        .Field("firstKickPower", &IdleJumping::firstKickPower)
        .Field("preVector", &IdleJumping::preVector)
        .Field("torqPower", &IdleJumping::torqPower)
        .Field("flips", &IdleJumping::flips)
        .Field("overshootTimeKoeff", &IdleJumping::overshootTimeKoeff)
        .Field("gravity", &IdleJumping::gravity)
        .Field("speedKoeff", &IdleJumping::speedKoeff);
    r.Register<LandSound>("LandSound").Field("soundName", &LandSound::soundName);
    r.Register<StateGameManager>("StateGameManager")
        .Field("gamePlay", &StateGameManager::gamePlay)
        .Field("_playerBottle", &StateGameManager::_playerBottle)
        .Field("_levels", &StateGameManager::_levels)
        .Field("loudspeakerSounds", &StateGameManager::loudspeakerSounds)
        .Field("loudspeakerLengths", &StateGameManager::loudspeakerLengths)
        .Field("levelColors", &StateGameManager::levelColors);
    r.Register<GameController>("GameController")
        .Field("_playerBottle", &GameController::_playerBottle)
        .Field("_levels", &GameController::_levels)
        .Field("backdrop", &GameController::backdrop);
    r.Register<CamTrack>("CamTrack")
        .Field("trackingObject", &CamTrack::trackingObject)
        .Field("sourceAspect", &CamTrack::sourceAspect)
        .Field("offset", &CamTrack::offset)
        .Field("offsetByAspect", &CamTrack::offsetByAspect);
    r.Register<CamMode>("CamMode")
        .Field("standardCamera", &CamMode::standardCamera)
        .Field("vipCamera", &CamMode::vipCamera);
    r.Register<CamFov>("CamFov")
        .Field("thisCamera", &CamFov::thisCamera)
        .Field("defaultFov", &CamFov::defaultFov)
        .Field("minFov", &CamFov::minFov)
        .Field("maxFov", &CamFov::maxFov)
        .Field("defaultWidth", &CamFov::defaultWidth)
        .Field("defaultHeight", &CamFov::defaultHeight);
    RegisterBottleVisualComponents();
}

}  // namespace game
