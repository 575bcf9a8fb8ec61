#include "engine/ui/UiRenderHook.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

UiRenderHook::UiRenderHook(World& world, UiModule& ui, RenderSystem& renderer)
    : _world(world), _ui(ui), _renderer(renderer) {
    _listener = _renderer.DrawUi.Add([this](Canvas2D& canvas) {
        _adapter.SetCanvas(&canvas);
        _ui.Draw(_world, _adapter);
        _adapter.SetCanvas(nullptr);
    });
}

UiRenderHook::~UiRenderHook() {
    _renderer.DrawUi.Remove(_listener);
}

}  // namespace engine::ui
