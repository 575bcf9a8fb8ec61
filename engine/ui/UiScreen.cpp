/*
 * Holds one window size and safe area for the whole process. Call SetSize before SetSafeArea: the
 * area is clipped to the current size, and each SetSize discards it.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace engine::ui {

namespace {
glm::ivec2 g_size{1080, 1920};
UiRect g_safe{0, 0, 1080, 1920};
}  // namespace

void UiScreen::SetSize(int widthPx, int heightPx) {
    g_size = {std::max(1, widthPx), std::max(1, heightPx)};
    g_safe = {0, 0, float(g_size.x), float(g_size.y)};
}

glm::ivec2 UiScreen::Size() {
    return g_size;
}

void UiScreen::SetSafeArea(const UiRect& rectPx) {
    g_safe = rectPx.Intersect({0, 0, float(g_size.x), float(g_size.y)});
}

UiRect UiScreen::SafeArea() {
    return g_safe;
}

}  // namespace engine::ui
