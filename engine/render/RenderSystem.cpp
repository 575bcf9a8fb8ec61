/*
 * Produces each frame from the registered cameras, renderers, shadows and lights and hands it to a
 * RenderDevice. Render runs the stages in order: release dead GPU objects, turn billboards, update
 * visibility, prepare textures and batches, draw the main view, then the UI canvas. BuildView
 * turns one camera into a SceneView of sorted draws and serves both the main camera and the
 * cameras placed on the canvas. The null backend goes through the same frame, hooks and UI
 * callbacks included, but skips building and drawing views.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnPose.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/GpuReleaseQueue.h"
#include "engine/render/detail/RenderDevice.h"
#include "engine/render/detail/RenderRegistry.h"
#include "engine/render/detail/SpriteAtlas.h"
#include "engine/render/detail/StaticBatcher.h"
#include "engine/render/detail/TexturePrepainter.h"
#include "engine/render/detail/VisibilityGroups.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {

namespace detail {
std::unique_ptr<RenderDevice> CreateGlDevice(const RenderOptions& options, std::string* error);
}

namespace {

RenderSystem* g_instance = nullptr;

// Stands in where nothing is drawn. DrawsPixels() being false is what makes Render and DrawCanvas
// skip their views, while visibility and UI callbacks still run.
class NullDevice final : public detail::RenderDevice {
public:
    bool DrawsPixels() const override { return false; }
    int WarmUp() override { return 0; }
    void BeginFrame(int, int, const PixelRect&, const glm::vec4&) override {}
    void DrawScene(const detail::SceneView&) override {}
    void DrawCanvas(const Canvas2D&, size_t, size_t) override {}
    void EndFrame() override {}
    std::optional<RgbaImage> ReadFrame() override { return std::nullopt; }
    void SetOffscreen(int, int) override {}
    void Release(std::span<const uint64_t>, std::span<const uint64_t>) override {}
    detail::DeviceCounts LastFrameCounts() const override { return {}; }
    void SetCountFragments(bool) override {}
    void SetRenderScale(float) override {}
    void Finish() override {}
    // Reports textures as present, so a caller that checks before painting or uploading has
    // nothing left to do.
    bool HoldsTexture(const Texture&) const override { return true; }
    void UploadTexture(const Texture&) override {}
};

// No root means no restriction, so a preview camera without a previewRoot sees whatever its mask
// and frustum allow. The root itself counts as under it.
bool IsUnder(const GameObject& o, const GameObject* root) {
    if (!root) return true;
    return &o == root || o.transform().IsChildOf(&root->transform());
}

// The layer bit is tested first as the cheapest check, and the frustum last. UpdateVisibility and
// BuildView both use this, so the two apply the same layer and preview rules.
bool Sees(const Camera& cam, const detail::Frustum& f, Renderer& r, const Bounds& b) {
    if (!(cam.EffectiveMask() & Layers::Bit(r.gameObject().layer()))) return false;
    if (cam.preview && !IsUnder(r.gameObject(), cam.previewRoot.Get())) return false;
    return f.Intersects(b);
}

const Material& DefaultMaterial() {
    // Made on first use and kept for the rest of the program, since mesh draws hold a plain
    // pointer to it.
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Lit);
        mat->name = "Default";
        mat->SetColor({0.85f, 0.85f, 0.85f, 1.0f});
        return mat;
    }();
    return *m;
}

void AddQuad(detail::SceneView& v, const glm::vec3 corners[4], const glm::vec2 uvs[4],
             const glm::vec4& color) {
    // Indices count from the start of the view's shared vertex list, so the base must be read
    // before the corners are added. With 4 vertices present the quad gets 4, 5, 6 and 4, 6, 7.
    // Corners must go round the edge in order, or the two triangles would not form a quad.
    const uint32_t base = uint32_t(v.vertices.size());
    for (int i = 0; i < 4; ++i) v.vertices.push_back({corners[i], uvs[i], color});
    v.indices.insert(v.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// ---- Creation ----

RenderSystem::RenderSystem(RenderBackend backend, std::unique_ptr<detail::RenderDevice> device)
    : _backend(backend), _device(std::move(device)), _previous(g_instance) {
    // The newest system becomes the current one. The destructor puts the previous one back, but
    // only if this one is still current.
    g_instance = this;
    // Batches only save draw calls, so the null backend, which draws nothing, keeps none.
    if (_device->DrawsPixels()) {
        _batcher = std::make_unique<detail::StaticBatcher>();
        _prepainter = std::make_unique<detail::TexturePrepainter>();
    }
    // Needed on the null backend too, because visibility is worked out there as well.
    _groups = std::make_unique<detail::VisibilityGroups>();
    _spriteAtlas = detail::SpriteAtlas::Build();
    _shadowDisc = detail::SpriteAtlas::BuildShadowDisc();
}

RenderSystem::~RenderSystem() {
    if (World* world = World::Instance()) world->RemoveModule(this);  // safe whichever goes first
    if (g_instance == this) g_instance = _previous;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateNull() {
    return std::unique_ptr<RenderSystem>(
        new RenderSystem(RenderBackend::Null, std::make_unique<NullDevice>()));
}

std::unique_ptr<RenderSystem> RenderSystem::CreateOpenGl(const RenderOptions& options, std::string* error) {
    auto device = detail::CreateGlDevice(options, error);
    // Fails before a RenderSystem is constructed, so the current instance stays as it was.
    if (!device) return nullptr;
    return std::unique_ptr<RenderSystem>(new RenderSystem(RenderBackend::OpenGl, std::move(device)));
}

RenderSystem* RenderSystem::Instance() {
    return g_instance;
}

int RenderSystem::WarmUpShaders() {
    return _device->WarmUp();
}

void RenderSystem::SetCountFragments(bool on) {
    _device->SetCountFragments(on);
}

void RenderSystem::SetStaticBatching(bool on) {
    // Has no effect on the null backend. Turning batching off drops the batches at once, and the
    // next view draws their renderers one by one.
    if (on && !_batcher && _device->DrawsPixels()) _batcher = std::make_unique<detail::StaticBatcher>();
    if (!on) _batcher.reset();
}

void RenderSystem::SetOffscreenTarget(int width, int height) {
    // Negative sizes become 0, which means no offscreen target. Screen is told only about a real
    // size, so that layout matches the picture being drawn.
    _offscreenW = std::max(width, 0);
    _offscreenH = std::max(height, 0);
    _device->SetOffscreen(_offscreenW, _offscreenH);
    if (_offscreenW > 0 && _offscreenH > 0) Screen::SetDrawableSize(_offscreenW, _offscreenH);
}

std::optional<RgbaImage> RenderSystem::CaptureFrame() {
    return _device->ReadFrame();
}

void RenderSystem::RequestScreenshot(std::string path, uint64_t afterFrames) {
    _screenshotPath = std::move(path);
    // The count goes down at the end of each Render, so 0 and 1 both mean the next frame to
    // finish. A second request replaces one still waiting.
    _screenshotCountdown = std::max<uint64_t>(afterFrames, 1);
}

// ---- The frame ----

void RenderSystem::SetRenderScale(float scale) {
    // Turns the automatic choice off first; otherwise its next decision would overwrite the scale
    // set here.
    _autoScale.Reset(false);
    ApplyScale(std::clamp(scale, MIN_RENDER_SCALE, 1.0f));
}

void RenderSystem::SetAutoRenderScale() {
    // The reset puts the chooser back at its first step, so automatic mode starts from full scale
    // whatever was set before.
    _autoScale.Reset(true);
    ApplyScale(_autoScale.Scale());
}

void RenderSystem::ApplyScale(float scale) {
    _renderScale = scale;
    _device->SetRenderScale(scale);
}

void RenderSystem::Render(World&) {
    const auto renderStart = std::chrono::steady_clock::now();
    auto& deadMeshes = detail::GpuReleaseQueue::Meshes();
    auto& deadTextures = detail::GpuReleaseQueue::Textures();
    if (!deadMeshes.empty() || !deadTextures.empty()) {
        // The device reads the queued ids through spans over these lists, so they are cleared only
        // after the call.
        _device->Release(deadMeshes, deadTextures);
        deadMeshes.clear();
        deadTextures.clear();
    }
    // Adds up over the views of one frame, so an object seen by the main camera and by a preview
    // counts twice.
    _stats.drawnObjects = 0;

    Camera* main = Camera::Main();
    if (main) {
        const glm::quat facing = main->transform().Rotation();
        // Goes through a copy of the list, so the loop does not depend on the registry's own list
        // staying unchanged.
        for (Billboard* b : std::vector<Billboard*>(detail::RenderRegistry::Get().billboards))
            b->Face(facing);
    }
    // Comes before the batcher and the views because its hooks may enable, disable or destroy
    // renderers, and those later stages read the registry's list.
    UpdateVisibility();
    PrepaintTextures();
    if (_batcher) _batcher->Update(detail::RenderRegistry::Get().renderers);
    _stats.batchedRenderers = _batcher ? _batcher->BatchedRenderers() : 0;

    const bool draws = _device->DrawsPixels();
    // An offscreen size takes the place of the window's drawable size for the target.
    const int targetW = _offscreenW > 0 ? _offscreenW : Screen::DrawableWidth();
    const int targetH = _offscreenH > 0 ? _offscreenH : Screen::DrawableHeight();
    _device->BeginFrame(targetW, targetH, Screen::PlayArea(), RenderSettings::Get().barColor);
    if (draws) {
        detail::SceneView view;
        if (main) {
            BuildView(*main, {0, 0, float(Screen::Width()), float(Screen::Height())}, std::nullopt, view);
            view.scalable = true;
        } else {
            // Without a main camera the device still gets a view, an empty one with a black
            // background, and the UI is drawn as usual.
            view.clear = CameraClear::SolidColor;
            view.backgroundTop = view.backgroundBottom = glm::vec4(0, 0, 0, 1);
            view.viewport = {0, 0, float(Screen::Width()), float(Screen::Height())};
        }
        _device->DrawScene(view);
    }

    _canvas.Reset();
    // Listeners record their commands here on the null backend as well, so UI code runs in
    // headless runs.
    DrawUi.Invoke(_canvas);
    DrawCanvas();
    _canvas.Reset();

    _device->EndFrame();
    if (_autoScale.IsOn() && draws) {
        // Drawing happens when the frame is presented; waiting for it here moves that wait, it
        // adds none, and tells what this frame's drawing cost.
        _device->Finish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - renderStart).count();
        // The frame is already drawn by now, so a new scale applies from the next one.
        if (_autoScale.AddFrame(ms)) {
            ApplyScale(_autoScale.Scale());
            Log::Info("Render scale {:.2f} (chosen from the drawing time, {:.1f} ms this frame)",
                      _renderScale, ms);
        }
    }
    _stats.renderScale = draws ? _renderScale : 1.0f;
    PostUiOverlay.Invoke();
    const detail::DeviceCounts counts = _device->LastFrameCounts();
    _stats.drawCalls = counts.drawCalls;
    _stats.triangles = counts.triangles;
    _stats.shadedFragments = counts.shadedFragments;
    // Widened before multiplying, so the product is worked out in 64 bits.
    _stats.targetPixels = int64_t(targetW) * targetH;
    ++_stats.framesRendered;
    FinishScreenshot();
}

// Ignores a null texture, one the device already holds, and any call on a backend that draws no
// pixels.
void RenderSystem::PaintSoon(const std::shared_ptr<const Texture>& texture) {
    if (!_prepainter || !texture || _device->HoldsTexture(*texture)) return;
    _prepainter->Queue(texture);
}

// Does at most one thing per frame, which spreads the cost: hand over a finished texture, or start
// a queued one, or look for a new one. Requests made through PaintSoon go ahead of the search
// through the renderers.
void RenderSystem::PrepaintTextures() {
    if (!_prepainter) return;
    if (std::shared_ptr<const Texture> painted = _prepainter->TakeFinished()) {
        // Asked again because the device may have obtained the texture while it was being painted.
        if (!_device->HoldsTexture(*painted)) _device->UploadTexture(*painted);
        return;
    }
    if (!_prepainter->Idle() || _prepainter->StartQueued()) return;
    for (Renderer* r : detail::RenderRegistry::Get().renderers) {
        // The kind check is what makes the cast below valid.
        if (r->Kind() != RendererKind::Mesh) continue;
        const auto* mr = static_cast<const MeshRenderer*>(r);
        if (!mr->sharedMaterial) continue;
        // Takes the first texture that has a painter but neither pixels in memory nor a copy on
        // the device. Later ones wait for a later frame.
        const std::shared_ptr<Texture>& texture = mr->sharedMaterial->mainTexture();
        if (!texture || texture->HoldsPixels() || _device->HoldsTexture(*texture) || !texture->Painter())
            continue;
        _prepainter->Start(texture);
        return;
    }
}

// Works in two phases: the tests only collect differences from the current state, and the hooks
// run afterwards. Calling hooks during the tests could change the groups while they are being
// walked.
void RenderSystem::UpdateVisibility() {
    auto& reg = detail::RenderRegistry::Get();
    // Copies: hooks below may enable, disable or destroy renderers and cameras.
    _visibleCameras.assign(reg.cameras.begin(), reg.cameras.end());
    _frusta.clear();
    // Entry i belongs to camera i of the copied list; the tests below rely on the two lists
    // staying in step.
    for (Camera* c : _visibleCameras) _frusta.emplace_back(c->ViewProjection());
    _groups->Update(reg.renderers);

    _visibilityChanges.clear();
    int visible = 0;
    // hits[i]: camera i may see the renderer (its frustum meets the box around its room).
    auto test = [&](const detail::VisibilityGroups::Member& m, const std::vector<uint8_t>& hits) {
        Renderer* r = m.renderer;
        const Bounds b = r->WorldBounds();
        bool seen = false;
        // One camera is enough, so the search stops at the first that sees the renderer.
        for (size_t i = 0; i < _visibleCameras.size() && !seen; ++i)
            seen = hits[i] && Sees(*_visibleCameras[i], _frusta[i], *r, b);
        visible += seen;
        if (seen != r->isVisible()) _visibilityChanges.push_back({m.order, r, seen});
    };
    // All ones, so a renderer without a room box is tested against each camera.
    _allCameras.assign(_visibleCameras.size(), 1);
    for (const detail::VisibilityGroups::Group& g : _groups->Groups()) {
        if (!g.hasBounds) {
            for (const auto& m : g.members) test(m, _allCameras);
            continue;
        }
        // A camera that misses the room's box misses every renderer in it.
        bool any = false;
        _roomCameras.resize(_frusta.size());
        for (size_t i = 0; i < _frusta.size(); ++i) {
            _roomCameras[i] = _frusta[i].Intersects(g.bounds);
            any = any || _roomCameras[i];
        }
        if (any) {
            for (const auto& m : g.members) test(m, _roomCameras);
            continue;
        }
        // No camera reaches this room, so its members need no bounds or tests of their own; only
        // those visible until now have a change to report.
        for (const auto& m : g.members)
            if (m.renderer->isVisible()) _visibilityChanges.push_back({m.order, m.renderer, false});
    }
    for (const auto& m : _groups->Loose()) test(m, _allCameras);
    _stats.visibleRenderers = visible;

    // The hooks run in the order of the registry's list, as each renderer's test would.
    std::sort(_visibilityChanges.begin(), _visibilityChanges.end(),
              [](const VisibilityChange& a, const VisibilityChange& b) { return a.order < b.order; });
    for (const VisibilityChange& c : _visibilityChanges) {
        // An earlier hook may have removed this renderer, so the pointer is looked up in the
        // current list before it is used.
        if (std::find(reg.renderers.begin(), reg.renderers.end(), c.renderer) == reg.renderers.end())
            continue;
        c.renderer->SetVisible(c.seen);
    }
}

void RenderSystem::BuildView(Camera& cam, const PixelRect& viewport, const std::optional<PixelRect>& scissor,
                             detail::SceneView& v) {
    // A viewport of zero height gets aspect 1 instead of a division by zero.
    const float aspect = viewport.height > 0 ? viewport.width / viewport.height : 1.0f;
    const Transform& ct = cam.transform();
    // Drawn poses (DrawnPose.h): the camera too, when it follows a body drawn between two steps.
    const glm::mat4 camDrawn = DrawnPose::Correction(ct);
    const glm::mat3 camTurn(camDrawn);
    // The drawn camera's pose is camDrawn times its transform, and the inverse of that product is
    // the plain view matrix times the inverse of camDrawn, in this order.
    v.view = cam.ViewMatrix() * glm::inverse(camDrawn);
    v.projection = cam.ProjectionMatrix(aspect);
    v.cameraPosition = glm::vec3(camDrawn * glm::vec4(ct.Position(), 1.0f));
    v.viewport = viewport;
    v.scissor = scissor;
    v.clear = cam.clear;
    v.backgroundTop = cam.backgroundColor;
    // Both ends get the same colour unless a gradient is asked for.
    v.backgroundBottom = cam.clear == CameraClear::Gradient ? cam.backgroundColorBottom : cam.backgroundColor;
    v.settings = RenderSettings::Get();
    if (Light* light = Light::Main()) {
        v.hasLight = true;
        v.lightDirection = light->Direction();
        v.lightColor = glm::vec3(light->color) * std::clamp(light->intensity, 0.0f, 8.0f);
    }
    const glm::vec3 camRight = camTurn * ct.Right(), camUp = camTurn * ct.Up(),
                    camForward = camTurn * ct.Forward();
    // Built from the drawn pose, not from the camera's own ViewProjection(), so culling matches
    // the picture.
    const detail::Frustum frustum(v.projection * v.view);
    auto& reg = detail::RenderRegistry::Get();

    struct Sorted {
        int order;
        float distance;
        size_t index;
    };
    std::vector<std::pair<float, detail::MeshDraw>> opaque;
    std::vector<std::pair<Sorted, detail::TransparentDraw>> transparent;
    // Depth along the viewing direction rather than straight-line distance. It is negative for a
    // point behind the camera, which can happen for the centre of a large box still partly in
    // view.
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - v.cameraPosition, camForward); };

    // Shadows first among the see-through things: they lie on the surfaces.
    if (!reg.shadows.empty()) {
        // The shadows share one texture, so their quads go into a single draw.
        detail::DynamicDraw d;
        d.texture = _shadowDisc.get();
        d.firstIndex = uint32_t(v.indices.size());
        for (BlobShadow* s : reg.shadows) {
            if (!(cam.EffectiveMask() & Layers::Bit(s->gameObject().layer()))) continue;
            const BlobShadow::Placement p = s->PlacementFrom(DrawnPose::Position(s->transform()));
            if (p.opacity <= 0.0f) continue;
            // Raised a little, since a quad in the same plane as the floor would flicker against
            // it.
            const glm::vec3 c = p.center + glm::vec3(0, 0.004f, 0);
            const glm::vec3 corners[4] = {
                c + glm::vec3(-p.radius, 0, -p.radius), c + glm::vec3(p.radius, 0, -p.radius),
                c + glm::vec3(p.radius, 0, p.radius), c + glm::vec3(-p.radius, 0, p.radius)};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            AddQuad(v, corners, uvs, {0.0f, 0.0f, 0.02f, p.opacity});
        }
        d.indexCount = uint32_t(v.indices.size()) - d.firstIndex;
        if (d.indexCount > 0) {
            detail::TransparentDraw t;
            t.isMesh = false;
            t.dynamic = d;
            // The least possible order puts shadows under see-through objects of higher order.
            transparent.push_back({{std::numeric_limits<int>::min(), 0.0f, transparent.size()}, t});
        }
    }

    // Static batches (main views only: previews draw a few objects of their own), a top-level
    // object's all at once when its box is out of view.
    const detail::StaticBatcher* batcher = cam.preview ? nullptr : _batcher.get();
    if (batcher) {
        for (const detail::StaticBatcher::Group* g : batcher->Groups()) {
            if (!frustum.Intersects(g->bounds)) continue;
            for (const detail::StaticBatcher::Batch& batch : g->batches) {
                // The group's box has passed, but a batch still has its own layer and its own,
                // possibly smaller, box.
                if (!(cam.EffectiveMask() & Layers::Bit(batch.layer)) || !frustum.Intersects(batch.bounds))
                    continue;
                _stats.drawnObjects += batch.members;
                // Drawn with the identity matrix, so the batch's vertices must already be in world
                // space.
                opaque.push_back({depthOf(batch.bounds.Center()),
                                  detail::MeshDraw{batch.mesh.get(), batch.material.get(), glm::mat4(1.0f)}});
            }
        }
    }

    for (Renderer* r : reg.renderers) {
        // Already drawn as part of a batch above; without this it would be drawn twice. Previews
        // have no batcher here, so they draw these renderers one by one.
        if (batcher && batcher->IsBatched(*r)) continue;
        const Bounds b = r->WorldBounds();
        if (!Sees(cam, frustum, *r, b)) continue;
        ++_stats.drawnObjects;
        const float distance = depthOf(b.Center());
        if (r->Kind() == RendererKind::Mesh) {
            auto* mr = static_cast<MeshRenderer*>(r);
            // A renderer without a material gets the shared default one, so the blend test below
            // always has a material to read.
            detail::MeshDraw d{mr->mesh.get(),
                               mr->sharedMaterial ? mr->sharedMaterial.get() : &DefaultMaterial(),
                               DrawnPose::Matrix(mr->transform())};
            if (d.material->blend == BlendMode::Opaque) {
                opaque.push_back({distance, d});
            } else {
                detail::TransparentDraw t;
                t.mesh = d;
                transparent.push_back({{r->sortingOrder, distance, transparent.size()}, t});
            }
            continue;
        }
        detail::DynamicDraw d;
        // Dynamic geometry from several renderers shares one index list, and each draw is a range
        // in it. If 12 indices are present and a system adds 3 particles, the range starts at 12
        // and, measured after the branches, is 18 long.
        d.firstIndex = uint32_t(v.indices.size());
        if (r->Kind() == RendererKind::Particles) {
            auto* ps = static_cast<ParticleSystem*>(r);
            d.texture = _spriteAtlas.get();
            d.blend = ps->blend;
            const glm::vec4 uvRect = detail::SpriteAtlas::Region(ps->sprite);
            // Particles that move with their object move with its drawn pose.
            const glm::mat4 moved =
                ps->space == ParticleSpace::World ? glm::mat4(1.0f) : DrawnPose::Correction(ps->transform());
            const glm::vec2 uvs[4] = {
                {uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.z, uvRect.w}, {uvRect.x, uvRect.w}};
            for (const Particle& p : ps->Particles()) {
                const glm::vec3 c = glm::vec3(moved * glm::vec4(ps->WorldPosition(p), 1.0f));
                const float half = ps->SizeNow(p) * 0.5f;
                const float a = glm::radians(p.rotation);
                // The camera's right and up axes turned by the particle's angle and scaled to half
                // its size. At 90 degrees and size 0.2, rx is 0.1 along up and ry is 0.1 against
                // right.
                const glm::vec3 rx = (std::cos(a) * camRight + std::sin(a) * camUp) * half;
                const glm::vec3 ry = (-std::sin(a) * camRight + std::cos(a) * camUp) * half;
                const glm::vec3 corners[4] = {c - rx - ry, c + rx - ry, c + rx + ry, c - rx + ry};
                AddQuad(v, corners, uvs, ps->ColorNow(p));
            }
        } else {
            auto* tr = static_cast<TrailRenderer*>(r);
            d.blend = tr->blend;
            d.texture = nullptr;
            // A copy, because the head is added and recent points may be dropped for this view
            // only.
            std::vector<TrailRenderer::Point> pts(tr->Points().begin(), tr->Points().end());
            const glm::vec3 head = DrawnPose::Position(tr->transform());
            // A head drawn a step behind its transform has the points of that last step ahead of it.
            if (head != tr->transform().Position())
                std::erase_if(pts,
                              [](const TrailRenderer::Point& p) { return p.age < Time::fixedDeltaTime(); });
            // Ends the ribbon at the object's drawn position with age 0, unless the newest point
            // is already there.
            if (pts.empty() || glm::distance(pts.back().position, head) > 1e-4f) pts.push_back({head, 0.0f});
            // Keeps the division by life below from dividing by zero when the trail's time is 0.
            const float life = std::max(tr->time, 1e-3f);
            if (pts.size() >= 2) {
                const uint32_t base = uint32_t(v.vertices.size());
                for (size_t i = 0; i < pts.size(); ++i) {
                    // The direction at a point comes from its neighbours, and an end point stands
                    // in for its missing one. With three points the middle one uses 0 to 2, the
                    // ends 0 to 1 and 1 to 2.
                    const glm::vec3 prev = pts[i > 0 ? i - 1 : i].position,
                                    next = pts[std::min(i + 1, pts.size() - 1)].position;
                    const glm::vec3 toCam = glm::normalize(v.cameraPosition - pts[i].position);
                    glm::vec3 side = glm::cross(next - prev, toCam);
                    const float len = glm::length(side);
                    // The cross product vanishes when the trail runs straight at the camera or the
                    // neighbours coincide, and dividing by its length would then fail, so the
                    // camera's up is used.
                    side = len > 1e-6f ? side / len : camUp;
                    const float t = std::clamp(pts[i].age / life, 0.0f, 1.0f);
                    const float half = glm::mix(tr->startWidth, tr->endWidth, t) * 0.5f;
                    const glm::vec4 col = glm::mix(tr->startColor, tr->endColor, t);
                    v.vertices.push_back({pts[i].position - side * half, {t, 0}, col});
                    v.vertices.push_back({pts[i].position + side * half, {t, 1}, col});
                }
                // Each point gave two vertices, one per side, and each gap between points becomes
                // two triangles. Three points make 6 vertices and 12 indices, the first gap using
                // 0, 2, 1 and 1, 2, 3.
                for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
                    const uint32_t a = base + i * 2;
                    v.indices.insert(v.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
                }
            }
        }
        d.indexCount = uint32_t(v.indices.size()) - d.firstIndex;
        // An effect with no particles or a trail of a single point adds nothing, so it gets no
        // draw.
        if (d.indexCount == 0) continue;
        detail::TransparentDraw t;
        t.isMesh = false;
        t.dynamic = d;
        transparent.push_back({{r->sortingOrder, distance, transparent.size()}, t});
    }

    // Opaque near to far, so the depth test saves shading behind the front objects.
    std::stable_sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [_, d] : opaque) v.opaque.push_back(d);
    // Lower sortingOrder is drawn first and so lies underneath. Within one order far goes before
    // near, as blending needs, and equal depths keep the order in which they were added.
    std::stable_sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) {
        if (a.first.order != b.first.order) return a.first.order < b.first.order;
        if (a.first.distance != b.first.distance) return a.first.distance > b.first.distance;
        return a.first.index < b.first.index;
    });
    for (auto& [_, d] : transparent) v.transparent.push_back(d);
}

// Draws the commands in recorded order, joining neighbouring triangle commands into one device
// call and breaking the run at each other command. For two triangle commands, a camera and one
// more triangle command, it draws 0 to 2, then the camera's view, then 3 to 4. The loop goes one
// past the end to flush the last run.
void RenderSystem::DrawCanvas() {
    const auto commands = _canvas.Commands();
    const bool draws = _device->DrawsPixels();
    size_t runStart = 0;
    for (size_t i = 0; i <= commands.size(); ++i) {
        const bool end = i == commands.size();
        if (!end && commands[i].kind == Canvas2D::Command::Kind::Triangles) continue;
        if (i > runStart && draws) _device->DrawCanvas(_canvas, runStart, i);
        runStart = i + 1;
        if (end) break;
        const Canvas2D::Command& c = commands[i];
        if (!c.camera) continue;
        // Set before the check for drawing, so the camera knows its place on the null backend too.
        c.camera->SetPreviewRect(c.rect);
        if (!draws) continue;
        detail::SceneView view;
        BuildView(*c.camera, c.rect, c.scissor, view);
        _device->DrawScene(view);
    }
}

void RenderSystem::FinishScreenshot() {
    // The countdown moves only while a request is waiting, since an empty path returns first.
    if (_screenshotPath.empty() || --_screenshotCountdown > 0) return;
    // Clears the request before the event below, so a listener can ask for another screenshot
    // without losing it.
    const std::string path = std::exchange(_screenshotPath, {});
    std::optional<RgbaImage> image = _device->ReadFrame();
    bool ok = false;
    if (!image) {
        Log::Warning("Screenshot {} not written: the null renderer draws no pixels", path);
    } else {
        std::string error;
        ok = RgbaImage::WritePng(path, *image, &error);
        if (ok)
            Log::Info("Screenshot written to {} ({} x {})", path, image->width, image->height);
        else
            Log::Error("Screenshot failed: {}", error);
    }
    // Invoked on failure too, with ok false, so whoever waits for the file gets an answer either
    // way.
    ScreenshotWritten.Invoke(path, ok);
}

}  // namespace engine
