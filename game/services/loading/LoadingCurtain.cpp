/*
 * Polls each frame until the game scene can be found, then fades the canvas group and switches the
 * object off.
 */
#include "game/services/loading/LoadingCurtain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace game {

void LoadingCurtain::Update() {
    if (!gameObject().world().GetScene(gameScene)) return;
    engine::ui::CanvasGroup* g = group.Get();
    if (!g) {
        gameObject().SetActive(false);
        return;
    }
    g->blocksRaycasts = false;
    g->interactable = false;
    // With fadeSeconds 0.35 a frame of 0.07 s takes off 0.2, about five frames from full alpha;
    // zero or less gives a step of 1.
    const float step = fadeSeconds > 0.0f ? engine::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    g->alpha = std::max(0.0f, g->alpha - step);
    if (g->alpha <= 0.0f) gameObject().SetActive(false);
}

}  // namespace game
