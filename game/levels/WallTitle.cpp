/*
 * Keeps the current title reachable through a static pointer and drives its tween.
 */
#include "game/levels/WallTitle.h"

#include "engine/tween/TweenAnimation.h"

namespace game {

void WallTitle::Awake() {
    _instance = this;
}

void WallTitle::OnDestroy() {
    // A title destroyed after a newer one has awoken must not clear the newer one's registration.
    if (_instance == this) _instance = nullptr;
}

void WallTitle::Show() {
    if (engine::TweenAnimation* a = thisAnimation.Get()) a->Rewind();
}

void WallTitle::Hide() {
    if (engine::TweenAnimation* a = thisAnimation.Get()) a->Restart();
}

}  // namespace game
