/*
 * Keeps the registry's renderer list in step with enabling, disabling and destruction, raising a
 * change counter at each edit, and turns a flip of visibility into hook calls on the object's
 * components.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

Renderer::~Renderer() {
    auto& reg = detail::RenderRegistry::Get();
    detail::RenderRegistry::Remove(reg.renderers, this);
    ++reg.rendererChanges;
}

void Renderer::OnEnable() {
    auto& reg = detail::RenderRegistry::Get();
    detail::RenderRegistry::Add(reg.renderers, this);
    ++reg.rendererChanges;
}

void Renderer::OnDisable() {
    auto& reg = detail::RenderRegistry::Get();
    detail::RenderRegistry::Remove(reg.renderers, this);
    ++reg.rendererChanges;
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    if (_visible == visible) return;
    // Stored before the hooks run, so a hook that asks isVisible() gets the new state and a nested
    // call with the same value returns at once.
    _visible = visible;
    // Copy the list: a hook may add components to the object.
    std::vector<Component*> targets;
    for (auto& c : gameObject().Components())
        if (c->enabled()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (visible)
            Guarded(*c, "OnBecameVisible", [&] { c->OnBecameVisible(); });
        else
            Guarded(*c, "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    }
}

}  // namespace engine
