#include "game/props/dressing/Shelf.h"

#include "game/levels/LevelRandom.h"

namespace game {

int Shelf::PickMover(int count) {
    return count < 2 ? 0 : LevelRandom::Range(0, count);
}

void Shelf::Start() {
    if (movers.empty()) return;
    const int k = PickMover(int(movers.size()));
    if (InteractPrimitive* m = movers[size_t(k)].Get()) m->Init();
}

}  // namespace game
