/*
 * Turns anchors, pivots and transforms into frames: a rectangle in local units plus a matrix to
 * window pixels. A frame needs only its parent's, so callers either step down the tree with
 * ChildFrame or let ResolveFrame climb to the root canvas and come back down. Nothing is cached;
 * each call reads the current transforms and window size.
 */
#include "engine/ui/detail/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <vector>

namespace engine::ui::detail {

UiRect Frame::PixelBounds() const {
    // All four corners are needed, since rotation and the y flip can make any of them the extreme.
    const glm::vec2 corners[4] = {ToPixels(local.Min()), ToPixels({local.x + local.width, local.y}),
                                  ToPixels(local.Max()), ToPixels({local.x, local.y + local.height})};
    glm::vec2 lo = corners[0], hi = corners[0];
    for (auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UiRect::FromMinMax(lo, hi);
}

namespace {

Frame FrameForScale(float s) {
    const glm::vec2 screen(UiScreen::Size());
    Frame f;
    f.canvasScale = s;
    f.local = {0, 0, screen.x / s, screen.y / s};
    // y up in units, y down in pixels.
    f.toPixels = glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, -s, 0), glm::vec3(0, screen.y, 1));
    return f;
}

}  // namespace

Frame CanvasFrame(const Canvas& canvas) {
    return FrameForScale(canvas.ScaleFactor());
}

Frame ScreenFrame() {
    return FrameForScale(
        Canvas::ComputeScale(glm::vec2(UiScreen::Size()), {1080.0f, 1920.0f}, CanvasScaleMode::Expand, 0.0f));
}

// Without a RectTransform the defaults make the child fill its parent.
Frame ChildFrame(const Frame& parent, const GameObject& child) {
    glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), position(0.0f), sizeDelta(0.0f);
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        position = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    const UiRect& p = parent.local;
    const glm::vec2 a0 = p.Min() + p.Size() * anchorMin;
    const glm::vec2 a1 = p.Min() + p.Size() * anchorMax;
    // Stretched anchors make sizeDelta an inset: a parent 1080 wide with -40 gives 1040. Equal
    // anchors make it the size itself.
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    const Transform& t = child.transform();
    // The object's own local position moves it on top of its anchored place (position tweens
    // and punches animate widgets through it).
    const glm::vec2 at = a0 + (a1 - a0) * pivot + position + glm::vec2(t.LocalPosition());

    const glm::vec3 scale = t.LocalScale();
    const float angle = glm::radians(t.LocalEulerAngles().z);
    const float c = std::cos(angle), s = std::sin(angle);
    // Scales, then rotates, then moves to the anchored place, all about the pivot, which is the
    // child's local origin.
    const glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                          glm::vec3(at, 1));
    Frame f;
    f.canvasScale = parent.canvasScale;
    f.toPixels = parent.toPixels * local;
    // The rectangle lies around the pivot: 200 wide with pivot 0.5 runs from -100 to 100.
    f.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return f;
}

// The climb goes on past nested canvases, so the top-most one wins.
Canvas* FindRootCanvas(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Frame ResolveFrame(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const Canvas* root = FindRootCanvas(object);
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        chain.push_back(&t->gameObject());
        if (root && &t->gameObject() == &root->gameObject()) break;
    }
    // Without a canvas the top-most object stands for a full-screen one.
    Frame f = root ? CanvasFrame(*root) : ScreenFrame();
    // Goes from the root's child down to the object. The last chain entry is skipped because f
    // already is its frame; a chain of one runs no step.
    for (size_t i = chain.size() - 1; i-- > 0;) f = ChildFrame(f, *chain[i]);
    return f;
}

}  // namespace engine::ui::detail
