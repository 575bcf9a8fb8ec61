#pragma once
// The renderer: an engine module that draws the world in frame phase 7, with an OpenGL 3.3 core
// backend for the window or a null backend for headless runs. Both backends run the same
// visibility pass, so became-visible / became-invisible hooks fire the same way headless.
//
// One frame: faces billboards to the main camera; tests every enabled renderer against every
// enabled camera (visibility hooks); draws the main camera's view; raises DrawUi so the UI can
// record its 2D layer (and 3D previews) into a Canvas2D, which is then drawn; puts the play area
// on the window; raises PostUiOverlay (the debug panel draws there, with the OpenGL context
// current); writes a requested screenshot. The host presents the frame afterwards.
//
// One RenderSystem at a time (Instance()). Main thread only.

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderScaleGovernor.h"
#include "engine/render/RgbaImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace detail {
class RenderDevice;
class StaticBatcher;
class TexturePrepainter;
class VisibilityGroups;
struct Frustum;
struct SceneView;
}  // namespace detail
class Camera;
class Renderer;

enum class RenderBackend { Null, OpenGl };

struct RenderOptions {
    /// Multisampling of the play area: 0 (off), 2, 4 or 8; lowered to what the driver offers.
    int msaaSamples = 4;
    /// Software rasterisers (llvmpipe) can multisample but at about half the frame rate, so
    /// they only do when this is set (screenshots, a player who asks for it).
    bool multisampleInSoftware = false;
};

struct RenderStats {
    int visibleRenderers = 0;  // to any camera
    int drawnObjects = 0;      // meshes, effects and trails drawn by the cameras
    int drawCalls = 0;         // OpenGL only
    int64_t triangles = 0;     // OpenGL only: every triangle submitted, 3D and 2D
    /// OpenGL only, with SetCountFragments(true): fragments shaded in the frame before last
    /// (they passed the depth test); -1 when not counted.
    int64_t shadedFragments = -1;
    int64_t targetPixels = 0;  // the final target's pixels (for fragments per pixel)
    int batchedRenderers = 0;  // drawn as parts of static batches (OpenGL only)
    float renderScale = 1.0f;  // the main 3D view's share of the play area's resolution
    uint64_t framesRendered = 0;
};

class RenderSystem : public EngineModule {
public:
    static std::unique_ptr<RenderSystem> CreateNull();
    /// Needs a current OpenGL 3.3 core context (the Window makes one). nullptr and a message in
    /// *error when the context is missing or too old.
    static std::unique_ptr<RenderSystem> CreateOpenGl(const RenderOptions& options,
                                                      std::string* error = nullptr);
    ~RenderSystem() override;

    /// The live render system, or nullptr.
    static RenderSystem* Instance();
    RenderBackend Backend() const { return _backend; }

    void Render(World& world) override;

    /// Raised after the 3D view: the UI records its 2D layer here.
    Event<Canvas2D&> DrawUi;
    /// Raised after the UI, with the final target bound (the debug panel draws here).
    Event<> PostUiOverlay;

    /// Compiles every shader program now instead of on first use; returns how many are ready
    /// (0 for the null backend). Creating the OpenGL backend already does this.
    int WarmUpShaders();

    /// Renders into an offscreen target of that size instead of the window (tests, tools): the
    /// screen then has that size too. 0 x 0 goes back to the window.
    void SetOffscreenTarget(int width, int height);
    /// The frame rendered last (the window's back buffer or the offscreen target), top row first;
    /// nothing with the null backend.
    std::optional<RgbaImage> CaptureFrame();
    /// Writes the frame to a PNG file at the end of the render pass once `afterFrames` more
    /// frames have been rendered (1: this coming frame). Logs where it went or why it failed.
    void RequestScreenshot(std::string path, uint64_t afterFrames = 1);
    bool ScreenshotPending() const { return !_screenshotPath.empty(); }
    /// Raised with the path and whether writing worked, after a requested screenshot.
    Event<const std::string&, bool> ScreenshotWritten;

    const RenderStats& Stats() const { return _stats; }

    /// Paints a recipe texture (Texture::CreateDeferred) soon, before it is first drawn: queued
    /// for the worker that paints textures ahead, one at a time, and put on the device in a frame
    /// of its own. Nothing with the null backend (nothing is drawn). When no worker can run, a
    /// queued texture is painted on the main thread instead, one a frame.
    void PaintSoon(const std::shared_ptr<const Texture>& texture);

    // ---- Render scale: the main camera's 3D view drawn at a share of the play area's resolution
    // and scaled up (filtered), the UI and its previews at full resolution ----

    static constexpr float MIN_RENDER_SCALE = 0.25f;
    /// The stored setting (Prefs, float): 0 for automatic, else the scale, 0.25..1. The host reads
    /// it at start; a settings page writes it and calls SetRenderScale / SetAutoRenderScale.
    static constexpr const char* RENDER_SCALE_PREF = "render.scale";
    /// A fixed scale, clamped to 0.25..1 (1: full resolution). Turns the automatic choice off.
    void SetRenderScale(float scale);
    /// Chooses the scale from what drawing costs (RenderScaleGovernor); the default.
    void SetAutoRenderScale();
    bool IsRenderScaleAuto() const { return _autoScale.IsOn(); }
    /// The scale in use now.
    float RenderScale() const { return _renderScale; }
    /// Counts the fragments each frame shades (RenderStats::shadedFragments). Costs a little: for
    /// benchmarks and --stats, off by default.
    void SetCountFragments(bool on);
    /// Merges still, opaque meshes of one top-level object that look alike into one draw (see
    /// detail/StaticBatcher.h). On by default; off draws every renderer on its own.
    void SetStaticBatching(bool on);

private:
    RenderSystem(RenderBackend backend, std::unique_ptr<detail::RenderDevice> device);
    void UpdateVisibility();
    void PrepaintTextures();
    void BuildView(Camera& camera, const PixelRect& viewport, const std::optional<PixelRect>& scissor,
                   detail::SceneView& view);
    void DrawCanvas();
    void FinishScreenshot();
    void ApplyScale(float scale);

    RenderBackend _backend;
    std::unique_ptr<detail::RenderDevice> _device;
    Canvas2D _canvas;
    RenderStats _stats;
    int _offscreenW = 0, _offscreenH = 0;
    std::string _screenshotPath;
    uint64_t _screenshotCountdown = 0;
    std::shared_ptr<Texture> _spriteAtlas;
    std::shared_ptr<Texture> _shadowDisc;
    RenderSystem* _previous = nullptr;
    float _renderScale = 1.0f;
    RenderScaleGovernor _autoScale;
    std::unique_ptr<detail::StaticBatcher> _batcher;  // null when static batching is off
    // Recipe textures painted ahead of their first draw (null with the null backend).
    std::unique_ptr<detail::TexturePrepainter> _prepainter;
    // The visibility pass's working lists, kept from frame to frame so it allocates nothing.
    std::unique_ptr<detail::VisibilityGroups> _groups;
    struct VisibilityChange {
        size_t order;  // in the registry's list
        Renderer* renderer;
        bool seen;
    };
    std::vector<VisibilityChange> _visibilityChanges;
    std::vector<Camera*> _visibleCameras;
    std::vector<detail::Frustum> _frusta;
    std::vector<uint8_t> _roomCameras, _allCameras;
};

}  // namespace engine
