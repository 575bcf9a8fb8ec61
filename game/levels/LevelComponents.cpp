// The components of the level builder, the rooms' save points, the coins, the titles and the
// tutorial triggers, registered for templates in one place. Field names are the template field
// names.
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
// | SaveDot            | thisAnimator: path to an object with an Animator (trigger "Use")                 |
// | SaveDotConstructor | _level: path to the room's LevelDef object ("." for the root); showSaveDot: bool |
// | CollectibleEnabler | collectibleCoin: path to the coin's object (with CollectibleCoin)                |
// | CollectibleCoin    | enabler: path to the holder (with CollectibleEnabler); psPrefab: template of the |
// |                    | pick-up particles (may be empty); the coin's object needs a trigger collider     |
// | LavaLevel          | none (marker on the lava floor template)                                         |
// | WallTitle          | thisAnimation: path to an object with a TweenAnimation (the title flies away)    |
// | TutorialTrigger    | debug: bool (a trigger collider on the same object; reacts to tag "Player")      |
// | RoomTypeDesigns    | none (children "<RoomType>_<n>" and "Default": designs by room type)            |
// | LevelObjSetter     | resetPosition, resetRotation, resetBody: bool; body: path to a Rigidbody object; |
// |                    | initialPosition: [x,y,z], initialRotation: Euler degrees (both taken at creation)|
// | PosRandomizer      | offsetFrom, offsetTo: [x,y,z] world units                                        |
// | RandomBackGround-  | backGrounds: list of object paths (one shown on levels past the prepared rooms)  |
// | Activator          |                                                                                  |
//
// The bottle carries a collider tagged "Player" and a trigger tagged "PlayerFinish"; floors are on
// the "Ground" layer.

#include "game/levels/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenAnimation.h"
#include "game/levels/CollectibleCoin.h"
#include "game/levels/CollectibleEnabler.h"
#include "game/levels/LavaLevel.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelObj.h"
#include "game/levels/LevelObjSetter.h"
#include "game/levels/LevelsControl.h"
#include "game/levels/PosRandomizer.h"
#include "game/levels/RandomBackGroundActivator.h"
#include "game/levels/RoomTypeDesigns.h"
#include "game/levels/SaveDot.h"
#include "game/levels/SaveDotConstructor.h"
#include "game/levels/TutorialTrigger.h"
#include "game/levels/WallTitle.h"

namespace game {

void RegisterLevelComponents() {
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
    r.Register<RoomTypeDesigns>("RoomTypeDesigns");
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
    r.Register<SaveDot>("SaveDot").Field("thisAnimator", &SaveDot::thisAnimator);
    r.Register<SaveDotConstructor>("SaveDotConstructor")
        .Field("_level", &SaveDotConstructor::_level)
        .Field("showSaveDot", &SaveDotConstructor::showSaveDot);
    r.Register<CollectibleEnabler>("CollectibleEnabler")
        .Field("collectibleCoin", &CollectibleEnabler::collectibleCoin);
    r.Register<CollectibleCoin>("CollectibleCoin")
        .Field("enabler", &CollectibleCoin::enabler)
        .Field("psPrefab", &CollectibleCoin::psPrefab);
    r.Register<LavaLevel>("LavaLevel");
    r.Register<WallTitle>("WallTitle").Field("thisAnimation", &WallTitle::thisAnimation);
    r.Register<TutorialTrigger>("TutorialTrigger").Field("debug", &TutorialTrigger::debug);
    r.Register<LevelObjSetter>("LevelObjSetter")
        .Field("resetPosition", &LevelObjSetter::resetPosition)
        .Field("resetRotation", &LevelObjSetter::resetRotation)
        .Field("resetBody", &LevelObjSetter::resetBody)
        .Field("body", &LevelObjSetter::body)
        .Field("initialPosition", &LevelObjSetter::initialPosition)
        .Field("initialRotation", &LevelObjSetter::initialRotation);
    r.Register<PosRandomizer>("PosRandomizer")
        .Field("offsetFrom", &PosRandomizer::offsetFrom)
        .Field("offsetTo", &PosRandomizer::offsetTo);
    r.Register<RandomBackGroundActivator>("RandomBackGroundActivator")
        .Field("backGrounds", &RandomBackGroundActivator::backGrounds);
}

}  // namespace game
