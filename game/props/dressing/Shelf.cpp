#include "game/props/dressing/Shelf.h"

#include "game/core/PlayerBottleManager.h"
#include "game/levels/LevelRandom.h"

namespace game {

int Shelf::PickMover(int count) {
    return count < 2 ? 0 : LevelRandom::Range(0, count);
}

void Shelf::Start() {
    if (!movers.empty()) _picked = PickMover(int(movers.size()));
    Update();
}

void Shelf::Update() {
    // `jumped` holds from the bottle's placement until the player's first kick.
    if (_picked < 0 || PlayerBottleManager::jumped) return;
    if (InteractPrimitive* m = movers[size_t(_picked)].Get()) m->Init();
    _picked = -1;
}

}  // namespace game
