#include "game/ui/ScreenRefactor.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScreenRefactor::Start() {
    if (!screenRoot) return;
    const engine::PixelRect safe = engine::Screen::SafeArea();
    const float scale = engine::Screen::ReferenceScale();
    // Safe area origin is the top left, so the band above it is safe.y pixels high.
    const float band = scale > 0.0f ? safe.y / scale : 0.0f;
    const glm::vec2 offset = screenRoot->OffsetMin();
    screenRoot->SetOffsetMin({offset.x, band});
}

}  // namespace game
