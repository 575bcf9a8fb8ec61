/*
 * Draws the world's canvases and routes presses to widgets through one shared tree walk, which
 * carries frame, alpha, raycast blocking and clip from parent to child. Because Raycast and
 * BuildDrawList use the same walk, hit order and paint order agree. DispatchPointer keeps at most
 * one press at a time: BeginPress picks its handlers, MovePress may turn it into a drag and
 * EndPress delivers the release. Draw rebuilds the list, syncs the atlas pages and then sends the
 * batches in order.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PreviewImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/TextureAtlas.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/detail/Layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine::ui {

namespace {

UiModule* g_instance = nullptr;
// Shared by all modules, so no two of them get the same number from Draw; 0 is left for a module
// that has not drawn yet.
uint64_t g_nextGeneration = 1;

struct NodeState {
    detail::Frame frame;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // No value means unclipped, unlike an empty rectangle, which contains no point.
    std::optional<UiRect> clip;  // window pixels
};

// Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25). Raycast blocking can only be turned
// off: once a group clears it, no group below can set it again.
void ApplyGroups(const GameObject& o, NodeState& s) {
    for (auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
}

bool Clips(const GameObject& o) {
    if (auto* m = o.GetComponent<RectMask>(); m && m->enabled()) return true;
    if (auto* l = o.GetComponent<SnapScrollList>(); l && l->enabled()) return true;
    return false;
}

// Root canvases of a world in drawing order.
std::vector<Canvas*> SortedCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::Enabled())
        if (&c->gameObject().world() == &world && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    // Stable, so canvases with equal sortOrder keep the order of Canvas::Enabled() from frame to
    // frame.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

// Visits every active object under the world's canvases in drawing order. visit returns
// whether to go below the object.
template <typename Visit>
void VisitChildren(GameObject& o, const NodeState& parent, Visit& visit) {
    // The object's own box clips its children, not the object itself. Nested clips intersect, and
    // a rotated mask clips to its axis-aligned bounds.
    NodeState below = parent;
    if (Clips(o)) {
        const UiRect box = parent.frame.PixelBounds();
        below.clip = parent.clip ? parent.clip->Intersect(box) : box;
    }
    for (Transform* t : o.transform().Children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf() || child.IsBeingDestroyed()) continue;
        NodeState s = below;
        s.frame = detail::ChildFrame(below.frame, child);
        ApplyGroups(child, s);
        if (visit(child, s)) VisitChildren(child, s, visit);
    }
}

template <typename Visit>
void VisitAll(World& world, Visit&& visit) {
    for (Canvas* canvas : SortedCanvases(world)) {
        NodeState s;
        s.frame = detail::CanvasFrame(*canvas);
        ApplyGroups(canvas->gameObject(), s);
        if (visit(canvas->gameObject(), s)) VisitChildren(canvas->gameObject(), s, visit);
    }
}

// A mask's box comes from its template and can be any float (a size of 1e38, or NaN after one):
// it is held to a range far beyond any window, which an int holds, before it is converted.
int ToScissorPixel(float v) {
    constexpr float LIMIT = float(1 << 24);
    // NaN is tested first: clamp would hand it back unchanged, and converting it to int is
    // undefined.
    return std::isnan(v) ? 0 : int(std::clamp(v, -LIMIT, LIMIT));
}

ScissorRect ToScissor(const std::optional<UiRect>& clip) {
    if (!clip) return {};
    const int x0 = ToScissorPixel(std::floor(clip->x)), y0 = ToScissorPixel(std::floor(clip->y));
    const int x1 = ToScissorPixel(std::ceil(clip->x + clip->width));
    const int y1 = ToScissorPixel(std::ceil(clip->y + clip->height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
}

// Finds the nearest enabled handler, starting at the hit object and climbing. The root canvas's
// own components are still searched before the climb stops.
template <typename Handler>
Component* FindHandler(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->Parent()) {
        for (auto& c : t->gameObject().Components())
            if (c->enabled() && dynamic_cast<Handler*>(c.get())) return c.get();
        if (t->gameObject().GetComponent<Canvas>() && t->gameObject().GetComponent<Canvas>()->IsRoot()) break;
    }
    return nullptr;
}

// Looks the component up again before a callback, since it may have been destroyed since the press
// began.
template <typename Handler>
Handler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || c->IsBeingDestroyed()) return nullptr;
    return dynamic_cast<Handler*>(c);
}

}  // namespace

// Remembers the module that was current, so destroying this one while it is current puts that one
// back.
UiModule::UiModule() : _previous(g_instance) {
    g_instance = this;
}

UiModule::~UiModule() {
    if (g_instance == this) g_instance = _previous;
}

UiModule* UiModule::Instance() {
    return g_instance;
}

GameObject* UiModule::Raycast(World& world, const glm::vec2& px) const {
    GameObject* hit = nullptr;
    // Later visits overwrite hit, so the walk runs to its end and the object painted last wins.
    // Returning false drops the whole subtree. Alpha is not tested: a fully transparent target
    // still takes the press.
    VisitAll(world, [&](GameObject& o, const NodeState& s) {
        if (!s.blocksRaycasts) return false;
        if (s.clip && !s.clip->Contains(px)) return true;
        for (auto& c : o.Components()) {
            auto* target = dynamic_cast<IRaycastTarget*>(c.get());
            if (target && c->enabled() && target->IsRaycastTarget() && s.frame.Contains(px)) {
                hit = &o;
                break;
            }
        }
        return true;
    });
    return hit;
}

void UiModule::DispatchPointer(World& world, const PointerState& pointer) {
    const double time = Time::realtimeSinceStartup();
    // A placeless tap returns before the press state is touched, so a widget held by the mouse
    // stays held.
    if (!pointer.hasPosition) {
        if (pointer.down) BackgroundTapped.Invoke(pointer.position);
        return;
    }
    if (pointer.down) {
        _focus.Clear();  // a pointer player never sees the keyboard's focus
        // A second press while one is active, such as another finger, first ends the old one at
        // the new position.
        if (_press.active) EndPress(pointer.position, time);
        BeginPress(world, pointer.position, time);
    }
    // Moving comes before ending, so a release far from the start becomes a drag and not a click,
    // even if no move was sent in between. A pointer neither held nor up also ends the press, so
    // it cannot stay captured.
    if (_press.active && (pointer.held || pointer.up)) MovePress(pointer.position, time);
    if (_press.active && (pointer.up || !pointer.held)) EndPress(pointer.position, time);
}

GameObject* UiModule::LastPressTarget() const {
    return _lastPressTarget.Get();
}

void UiModule::BeginPress(World& world, const glm::vec2& px, double time) {
    GameObject* hit = Raycast(world, px);
    // Presses that land on the background count too, and both values are set before any callback
    // runs.
    ++_pressCount;
    _lastPressTarget = hit;
    if (!hit) {
        BackgroundTapped.Invoke(px);
        return;
    }
    // The press is complete before the handlers are called, so IsPointerCaptured is already true
    // inside them.
    _press = Press{};
    _press.active = true;
    _press.start = px;
    _press.canvasScale = detail::ResolveFrame(*hit).canvasScale;
    _press.press = FindHandler<IPointerHandler>(*hit);
    _press.drag = FindHandler<IDragHandler>(*hit);
    const PointerEvent e{px, px, time};
    if (auto* h = Live<IPointerHandler>(_press.press)) h->OnPointerDown(e);
    // Such a handler starts without the threshold; from here on, moves and the release go to the
    // drag handler alone.
    if (auto* d = Live<IDragHandler>(_press.drag); d && d->DragsOnPress()) {
        _press.dragging = true;
        d->OnBeginDrag(e);
    }
}

void UiModule::MovePress(const glm::vec2& px, double time) {
    const PointerEvent e{px, _press.start, time};
    if (_press.dragging) {
        if (auto* d = Live<IDragHandler>(_press.drag)) d->OnDrag(e);
        return;
    }
    auto* drag = Live<IDragHandler>(_press.drag);
    // The threshold is in reference units and the distance in pixels: at a canvas scale of 0.5, 20
    // units are 10 pixels.
    if (drag && glm::distance(px, _press.start) > DRAG_THRESHOLD * _press.canvasScale) {
        // A component that handles both press and drag is not cancelled, since it carries on as
        // the drag's handler.
        if (auto* h = Live<IPointerHandler>(_press.press); h && _press.press != _press.drag)
            h->OnPointerCancel();
        _press.press.Reset();
        _press.dragging = true;
        drag->OnBeginDrag(e);
        return;
    }
    // The frame is resolved now, not remembered from the press, so a widget that has moved is
    // tested where it currently is.
    if (auto* h = Live<IPointerHandler>(_press.press))
        h->OnPointerMove(e, detail::ResolveFrame(_press.press.Get()->gameObject()).Contains(px));
}

void UiModule::EndPress(const glm::vec2& px, double time) {
    const PointerEvent e{px, _press.start, time};
    // The state is cleared before the callbacks, so a handler that asks sees no captured pointer
    // and may start a new press without it being wiped afterwards.
    Press p = _press;
    _press = Press{};
    if (p.dragging) {
        if (auto* d = Live<IDragHandler>(p.drag)) d->OnEndDrag(e);
        return;
    }
    if (auto* h = Live<IPointerHandler>(p.press)) {
        Component* c = p.press.Get();
        // A control hidden while held does not click.
        if (!c->IsActiveAndEnabled())
            h->OnPointerCancel();
        else
            h->OnPointerUp(e, detail::ResolveFrame(c->gameObject()).Contains(px));
    }
}

const UiDrawList& UiModule::BuildDrawList(World& world) {
    _list.Clear();
    VisitAll(world, [&](GameObject& o, const NodeState& s) {
        // Alpha only multiplies downwards, so nothing below a fully transparent object could show
        // and the subtree is skipped.
        if (s.alpha <= 0.0f) return false;
        _list.SetScissor(ToScissor(s.clip));
        for (auto& c : o.Components()) {
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c.get()))
                g->Populate(_list, s.frame, s.alpha);
            else if (auto* p = dynamic_cast<PreviewImage*>(c.get()))
                _list.AddPreview(p->Id(), s.frame.PixelBounds());
        }
        return true;
    });
    return _list;
}

void UiModule::Draw(World& world, IUiRenderer& renderer) {
    // Any change of renderer takes a new generation, even going back to an earlier one, so Sync
    // can tell that its textures belong to another renderer.
    if (&renderer != _lastRenderer) {
        _lastRenderer = &renderer;
        _generation = g_nextGeneration++;
    }
    BuildDrawList(world);
    std::unordered_map<uint32_t, TextureHandle> handles;
    auto handleOf = [&](uint32_t atlas) -> TextureHandle {
        if (atlas == 0) return NO_TEXTURE;
        if (auto it = handles.find(atlas); it != handles.end()) return it->second;
        TextureAtlas* page = TextureAtlas::Find(atlas);
        const TextureHandle h = page ? page->Sync(renderer, _generation) : NO_TEXTURE;
        handles.emplace(atlas, h);
        return h;
    };
    // Syncs the textures before BeginFrame. The map keeps the handles, so the drawing loop uploads
    // nothing and a page is synced at most once per Draw.
    for (const UiDrawBatch& b : _list.batches) handleOf(b.atlas);
    const glm::ivec2 screen = UiScreen::Size();
    renderer.BeginFrame(screen.x, screen.y);
    for (const UiDrawBatch& b : _list.batches) {
        if (!b.preview.IsEmpty()) {
            // The batch holds an id and not a pointer; a preview that can no longer be found is
            // skipped.
            if (auto* p = dynamic_cast<PreviewImage*>(Object::Find(b.preview)))
                renderer.DrawPreview(*p, b.previewRect, b.scissor);
            continue;
        }
        if (b.indexCount == 0) continue;
        // The renderer sees only this batch's vertices, so its indices count from firstVertex, not
        // from the start of the list.
        renderer.Draw(std::span(_list.vertices).subspan(b.firstVertex, b.vertexCount),
                      std::span(_list.indices).subspan(b.firstIndex, b.indexCount), handleOf(b.atlas),
                      b.scissor);
    }
    renderer.EndFrame();
}

void UiModule::Render(World& world) {
    if (_renderer) Draw(world, *_renderer);
}

}  // namespace engine::ui
