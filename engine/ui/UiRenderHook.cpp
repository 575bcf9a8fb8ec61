/*
 * Connects the renderer's DrawUi event to the UI module, lending the frame's canvas to the adapter
 * for the length of one Draw.
 */
#include "engine/ui/UiRenderHook.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

UiRenderHook::UiRenderHook(World& world, UiModule& ui, RenderSystem& renderer, Drawing drawing)
    : _world(world), _ui(ui), _renderer(renderer) {
    const bool skipWithoutPixels = drawing == Drawing::WhenPixelsAreDrawn;
    _listener = _renderer.DrawUi.Add([this, skipWithoutPixels](Canvas2D& canvas) {
        // Checked in each frame, before the widget walk that it saves.
        if (skipWithoutPixels && _renderer.Backend() == RenderBackend::Null) return;
        _adapter.SetCanvas(&canvas);
        _ui.Draw(_world, _adapter);
        _adapter.SetCanvas(nullptr);
    });
}

UiRenderHook::~UiRenderHook() {
    _renderer.DrawUi.Remove(_listener);
}

}  // namespace engine::ui
