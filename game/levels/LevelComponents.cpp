// The components of the level builder, the session loop, the camera rig, the coins, the titles and
// the tutorial, registered for templates in one place. Field names are the template field names.
//
// | component          | fields (template name: kind)                                                    |
// |--------------------|----------------------------------------------------------------------------------|
// | LevelDef           | startPoint, endPoint, spawnPoint: object path; savePoints: list of object paths; |
// |                    | canBeSpawnRoom: bool; roomType: RoomType name ("Bethroom", "KidsRoom", ...);     |
// |                    | simpsonsHasGreen: bool; simpsonsGreenFence: object path (inactive in the room)   |
// | LevelObj           | startPoint, endPoint, topPoint: object paths (a marker, no behaviour)            |
// | LevelsControl      | roomsPrefabs: list of templates (prepared rooms, play order per type);           |
// |                    | _compositeLevels: text, the piece list file ("data/CompositeLevels.json");       |
// |                    | emptyRoomPrefab, _variativeFinishLevelPrefab, titlePrefab, CheckpointPrefab:     |
// |                    | templates; landPoints: list of {"Key": RoomType, "Value": finish-box template}   |
// |                    | (a Bethroom entry is the fallback); finishTittle: object path (in the scene)     |
// | Finisher           | confettis: path to an object with a ParticleSystem; confettisAmount: int (100)   |
// | FinishTrigger      | none (a trigger collider on the same object; reacts to tag "Player")             |
// | SaveDot            | thisAnimator: path to an object with an Animator (trigger "Use")                 |
// | SaveDotConstructor | _level: path to the room's LevelDef object ("." for the root); showSaveDot: bool |
// | StateGameManager   | gamePlay: GameController object; _playerBottle: PlayerBottleManager object;      |
// |                    | _levels: LevelsControl object; loudspeakerSounds: list of sound names;           |
// |                    | loudspeakerLengths: list of seconds, one per sound (missing: 1 s)                |
// | GameController     | _playerBottle, _levels: object paths; backdrop: path to the full-screen object   |
// |                    | with a BackgroundTap (its taps start play in the main menu, kick during play)    |
// | CamTrack           | trackingObject: object path (the bottle); sourceAspect: [w, h]; offset: [x,y,z]; |
// |                    | offsetByAspect: bool                                                             |
// | CamMode            | standardCamera, vipCamera: paths to objects with a Camera                        |
// | CamFov             | thisCamera: path to an object with a Camera; defaultFov 60, minFov 60,           |
// |                    | defaultWidth 1080, defaultHeight 1920                                            |
// | CollectibleEnabler | collectibleCoin: path to the coin's object (with CollectibleCoin)                |
// | CollectibleCoin    | enabler: path to the holder (with CollectibleEnabler); psPrefab: template of the |
// |                    | pick-up particles (may be empty); the coin's object needs a trigger collider     |
// | LavaLevel          | none (marker on the lava floor template)                                         |
// | WallTitle          | thisAnimation: path to an object with a TweenAnimation (the title flies away)    |
// | SelfGame           | lastActionDelay: list of seconds before each replayed tap (on the bottle)        |
// | IdleJumping        | body, modelRoot, ShatteredPrefab (a shards object), collider, box, trail, and the |
// |                    | flight values firstKickPower, preVector, torqPower, flips, overshootTimeKoeff... |
// | LandSound          | soundName: the sound played on the first touch of the "Ground" layer             |
// | TutorialTrigger    | debug: bool (a trigger collider on the same object; reacts to tag "Player")      |
// | UITutorial         | tint: object path (the darkening with the pointer; a RectTransform)              |
//
// The bottle carries a collider tagged "Player" and a trigger tagged "PlayerFinish"; floors are on
// the "Ground" layer.

#include "game/levels/LevelComponents.h"

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/BackgroundTap.h"
#include "game/core/CamFov.h"
#include "game/core/CamMode.h"
#include "game/core/CamTrack.h"
#include "game/core/FinishTrigger.h"
#include "game/core/Finisher.h"
#include "game/core/GameController.h"
#include "game/core/LandSound.h"
#include "game/core/PlayerBottleManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/IdleJumping.h"
#include "game/core/SelfGame.h"
#include "game/core/StateGameManager.h"
#include "game/levels/CollectibleCoin.h"
#include "game/levels/CollectibleEnabler.h"
#include "game/levels/LavaLevel.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelObj.h"
#include "game/levels/LevelsControl.h"
#include "game/levels/SaveDot.h"
#include "game/levels/SaveDotConstructor.h"
#include "game/levels/TutorialTrigger.h"
#include "game/levels/WallTitle.h"
#include "game/ui/UITutorial.h"

namespace game {

void RegisterLevelAndSessionComponents() {
    engine::RegisterEnum<RoomType>(ROOM_TYPES.ForRegistry());
    auto& r = engine::ComponentRegistry::Get();
    r.Register<LevelDef>("LevelDef")
        .Field("startPoint", &LevelDef::startPoint)
        .Field("endPoint", &LevelDef::endPoint)
        .Field("spawnPoint", &LevelDef::spawnPoint)
        .Field("savePoints", &LevelDef::savePoints)
        .Field("canBeSpawnRoom", &LevelDef::canBeSpawnRoom)
        .Field("roomType", &LevelDef::roomType)
        .Field("simpsonsHasGreen", &LevelDef::simpsonsHasGreen)
        .Field("simpsonsGreenFence", &LevelDef::simpsonsGreenFence);
    r.Register<LevelObj>("LevelObj")
        .Field("startPoint", &LevelObj::startPoint)
        .Field("endPoint", &LevelObj::endPoint)
        .Field("topPoint", &LevelObj::topPoint);
    r.Register<LevelsControl>("LevelsControl")
        .Field("roomsPrefabs", &LevelsControl::roomsPrefabs)
        .Field("_compositeLevels", &LevelsControl::_compositeLevels)
        .Field("emptyRoomPrefab", &LevelsControl::emptyRoomPrefab)
        .Field("_variativeFinishLevelPrefab", &LevelsControl::_variativeFinishLevelPrefab)
        .Field("titlePrefab", &LevelsControl::titlePrefab)
        .Field("CheckpointPrefab", &LevelsControl::CheckpointPrefab)
        .Field("landPoints", &LevelsControl::landPoints)
        .Field("finishTittle", &LevelsControl::finishTittle);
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
    r.Register<SaveDot>("SaveDot").Field("thisAnimator", &SaveDot::thisAnimator);
    r.Register<SaveDotConstructor>("SaveDotConstructor")
        .Field("_level", &SaveDotConstructor::_level)
        .Field("showSaveDot", &SaveDotConstructor::showSaveDot);
    r.Register<StateGameManager>("StateGameManager")
        .Field("gamePlay", &StateGameManager::gamePlay)
        .Field("_playerBottle", &StateGameManager::_playerBottle)
        .Field("_levels", &StateGameManager::_levels)
        .Field("loudspeakerSounds", &StateGameManager::loudspeakerSounds)
        .Field("loudspeakerLengths", &StateGameManager::loudspeakerLengths);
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
        .Field("defaultWidth", &CamFov::defaultWidth)
        .Field("defaultHeight", &CamFov::defaultHeight);
    r.Register<CollectibleEnabler>("CollectibleEnabler")
        .Field("collectibleCoin", &CollectibleEnabler::collectibleCoin);
    r.Register<CollectibleCoin>("CollectibleCoin")
        .Field("enabler", &CollectibleCoin::enabler)
        .Field("psPrefab", &CollectibleCoin::psPrefab);
    r.Register<LavaLevel>("LavaLevel");
    r.Register<WallTitle>("WallTitle").Field("thisAnimation", &WallTitle::thisAnimation);
    r.Register<TutorialTrigger>("TutorialTrigger").Field("debug", &TutorialTrigger::debug);
    r.Register<UITutorial>("UITutorial").Field("tint", &UITutorial::tint);
}

}  // namespace game
