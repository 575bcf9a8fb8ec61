#pragma once
// Draws the UI in every frame the renderer draws: subscribes to RenderSystem::DrawUi and there
// builds the UI module's draw list into the frame's 2D layer through a UiCanvasRenderer.
//
// With a render system that draws no pixels (the null backend of headless runs), the UI is built
// only when built that way (Drawing::Always): nothing would show it, and building it is a walk
// over every widget each frame. Create it after the world, the UI module and the render system;
// destroy it before any of them (it unsubscribes in its destructor, and its textures go with
// it). Main thread only.

#include "engine/core/Event.h"
#include "engine/ui/UiCanvasRenderer.h"

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

namespace engine::ui {

class UiModule;

class UiRenderHook {
public:
    enum class Drawing { Always, WhenPixelsAreDrawn };

    UiRenderHook(World& world, UiModule& ui, RenderSystem& renderer, Drawing drawing = Drawing::Always);
    ~UiRenderHook();
    UiRenderHook(const UiRenderHook&) = delete;
    UiRenderHook& operator=(const UiRenderHook&) = delete;

    const UiCanvasRenderer& Adapter() const { return _adapter; }

private:
    World& _world;
    UiModule& _ui;
    RenderSystem& _renderer;
    UiCanvasRenderer _adapter;
    ListenerId _listener = 0;
};

}  // namespace engine::ui
