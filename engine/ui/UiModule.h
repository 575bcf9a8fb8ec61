#pragma once
// The UI's engine module: routes the pointer to widgets and draws every canvas.
//
// Pointer: the host calls DispatchPointer once per frame, before World::Frame (phase 1), with
// the frame's pointer state. A press goes to the top-most raycast target under it (canvases by
// sort order, then later siblings over earlier ones and children over parents); a press that
// hits nothing raises BackgroundTapped, as does a tap without a place. A press that moves more
// than DRAG_THRESHOLD reference units becomes a drag of the nearest list above the pressed
// widget, and the press itself is cancelled (no click).
//
// Drawing: Render (frame phase 7) draws into the renderer given to SetRenderer; a host that
// draws the UI at another moment calls Draw itself. BuildDrawList makes the frame's batches
// without a renderer (tests, benchmarks). One module per World; Instance() is the last made.

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <glm/glm.hpp>

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class UiModule : public EngineModule {
public:
    /// How far (reference units) a press moves before it becomes a drag.
    static constexpr float DRAG_THRESHOLD = 20.0f;

    UiModule();
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;
    static UiModule* Instance();

    /// Not owned; nullptr draws nothing. Textures are made again in a new renderer.
    void SetRenderer(IUiRenderer* renderer) { _renderer = renderer; }
    IUiRenderer* Renderer() const { return _renderer; }

    void DispatchPointer(World& world, const PointerState& pointer);
    /// A press on no widget, or a tap without a place; with the pointer in window pixels.
    Event<glm::vec2> BackgroundTapped;
    /// Whether a press that began on a widget is still held.
    bool IsPointerCaptured() const { return _press.active; }
    /// Keyboard and controller focus over the controls the game names (FeedUiFromInput runs it).
    FocusNavigator& Focus() { return _focus; }

    /// The top-most object whose raycast target contains the point (window pixels), or nullptr.
    GameObject* Raycast(World& world, const glm::vec2& px) const;
    /// How many presses have begun, and the object the last one began on (what Raycast found
    /// then; nullptr for none, or once that object is gone): a caller that injects a tap learns
    /// where it landed without a raycast of its own.
    uint64_t PressCount() const { return _pressCount; }
    GameObject* LastPressTarget() const;

    const UiDrawList& BuildDrawList(World& world);
    const UiDrawList& DrawList() const { return _list; }
    /// Builds the draw list and sends it to renderer.
    void Draw(World& world, IUiRenderer& renderer);
    void Render(World& world) override;

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        Ref<Component> press;
        Ref<Component> drag;
        glm::vec2 start{0.0f};
        float canvasScale = 1.0f;
    };
    void BeginPress(World& world, const glm::vec2& px, double time);
    void MovePress(const glm::vec2& px, double time);
    void EndPress(const glm::vec2& px, double time);

    IUiRenderer* _renderer = nullptr;
    IUiRenderer* _lastRenderer = nullptr;
    uint64_t _generation = 0;
    UiDrawList _list;
    Press _press;
    uint64_t _pressCount = 0;
    Ref<GameObject> _lastPressTarget;
    FocusNavigator _focus;
    UiModule* _previous = nullptr;
};

/// Registers every UI component type and enumeration with ComponentRegistry::Get(), so screens
/// can be templates. Call once at start-up (again is harmless).
void RegisterUiComponents();

}  // namespace engine::ui
