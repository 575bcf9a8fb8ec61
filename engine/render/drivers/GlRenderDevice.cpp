// The OpenGL 3.3 core backend. The only file of the render module that talks to OpenGL.

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/MeshShape.h"
#include "engine/render/detail/MipChain.h"
#include "engine/render/detail/RenderDevice.h"
#include "engine/render/drivers/GlShaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::detail {

namespace {

// One linked variant of the mesh shader with its uniform locations. A location may be -1, since GL
// reports that for a uniform the variant does not use; glUniform calls ignore -1, so DrawMesh and
// SelectMeshProgram set every uniform without asking which variant they have.
struct MeshProgram {
    GLuint id = 0;
    GLint model, viewProj, normalMatrix, texST, tex, color, emission, smoothness, rim, cameraPos, lightDir,
        lightColor, ambientSky, ambientGround, fog, fogColor, outline, rimBand;
    // Compared with the device's _viewSerial. It starts at 0 and BeginMeshView counts up before
    // the first view, so a freshly built program never looks up to date.
    uint64_t viewSerial = 0;  // the view whose uniforms it holds
    bool failed = false;      // did not build (said once in the log)
};

// The mesh shader's variants (GlShaders.h), one bit per define.
enum MeshVariantBit : int { TEXTURED = 1, LIT = 2, SHINY = 4, FOG = 8, VERTEX_LIT = 16, OUTLINE = 32 };
// Two to the power of the six bits above, so that a variant's bits can index _mesh directly.
// Another bit needs this doubled, a line in VariantDefines and a look at IsUsedVariant and
// PlanWarmUp.
constexpr int MESH_VARIANTS = 64;

// Builds the text put between the version line and the shader source. Variant 5 (TEXTURED and
// SHINY), for example, gives two define lines. MESH_LIGHTING goes last so that preprocessor tests
// in it see the defines above.
std::string VariantDefines(int variant) {
    std::string d;
    if (variant & TEXTURED) d += "#define TEXTURED\n";
    if (variant & LIT) d += "#define LIT\n";
    if (variant & SHINY) d += "#define SHINY\n";
    if (variant & FOG) d += "#define FOG\n";
    if (variant & VERTEX_LIT) d += "#define VERTEX_LIT\n";
    if (variant & OUTLINE) d += "#define OUTLINE\n";
    return d + gl::MESH_LIGHTING;
}

// Unlit materials ignore the lighting bits, so those variants are never built; an outline is
// only drawn lit per fragment.
bool IsUsedVariant(int variant) {
    // An outline without LIT, or together with VERTEX_LIT, is refused. With the rule below, 28 of
    // the 64 combinations remain: 24 lit ones (texture, shine and fog on or off, times plain,
    // vertex-lit or outlined) and 4 unlit ones (texture and fog on or off).
    if ((variant & OUTLINE) && (!(variant & LIT) || (variant & VERTEX_LIT))) return false;
    return (variant & LIT) || !(variant & (SHINY | VERTEX_LIT));
}

// The program for everything that is not a mesh: the canvas, the dynamic see-through geometry, and
// the background gradient. It takes position, texture coordinates and colour at attributes 0, 1
// and 2, as MakeStream lays them out.
struct SpriteProgram {
    GLuint id = 0;
    GLint mvp, tex;
};

// The GL side of a Mesh, kept in _meshes under the mesh's id. MeshFor compares `version` with the
// mesh's own and uploads again when they differ, so `count` and `flat` describe the geometry last
// uploaded.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    uint64_t version = 0;
    bool flat = false;  // HasFlatTriangles
};
// The GL side of a Texture. Version 0 means that nothing has been uploaded yet, which makes
// BindTexture send the whole picture instead of changed rectangles.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
};

// The shaders use gamma 2 (see GlShaders.h).
glm::vec3 ToLinear(const glm::vec3& c) {
    // Negative parts are cut to 0 first, because squaring would turn -0.5 into a positive 0.25.
    // Parts above 1 are kept: 0.5 becomes 0.25 and 2 becomes 4.
    const glm::vec3 k = glm::max(c, glm::vec3(0.0f));
    return k * k;
}

// Returns 0 and puts the driver's message into `log` when the source does not compile; the shader
// object is then deleted already. On success the caller owns the shader.
GLuint CompileShader(GLenum type, const std::string& defines, const char* source, std::string& log) {
    GLuint s = glCreateShader(type);
    // GL joins the three strings in this order. The version line has to come first, since GLSL
    // allows nothing but blanks and comments before #version, and the defines must stand before
    // the source that tests them. The null length array below means each string ends at its zero
    // byte.
    const char* parts[3] = {gl::VERSION_LINE, defines.c_str(), source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles both stages with the same defines, so that what the vertex stage writes matches what
// the fragment stage reads in each variant. Returns 0 on failure, with the reason in `error` when
// the caller passed one; the caller owns the returned program.
GLuint LinkProgram(const char* vs, const char* fs, const std::string& defines, const char* name,
                   std::string* error) {
    std::string log;
    GLuint v = CompileShader(GL_VERTEX_SHADER, defines, vs, log);
    // A failed vertex stage skips the fragment stage, so `log` holds the message of the first
    // stage that failed.
    GLuint f = v ? CompileShader(GL_FRAGMENT_SHADER, defines, fs, log) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (error) *error = std::string("shader program '") + name + "' does not compile: " + log;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program. Deleting them now means the program id is the one thing left to keep track of.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        if (error) *error = std::string("shader program '") + name + "' does not link: " + buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

class GlRenderDevice final : public RenderDevice {
public:
    // The GL context that made these objects must still be current here. Names that are still 0,
    // such as the warm-up buffers when no warm-up ran, need no test, since the glDelete calls for
    // textures, buffers and arrays skip 0.
    ~GlRenderDevice() override {
        for (auto& [_, m] : _meshes) FreeMesh(m);
        for (auto& [_, t] : _textures) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &_white);
        FreeTargets();
        FreeOffscreen();
        FreeScaled();
        GLuint vaos[] = {_dynVao, _canvasVao, _warmVao};
        glDeleteVertexArrays(3, vaos);
        GLuint bufs[] = {_dynVbo, _dynIbo, _canvasVbo, _canvasIbo, _warmVbo, _warmIbo};
        glDeleteBuffers(6, bufs);
        glDeleteTextures(int(std::size(_warmTextures)), _warmTextures);
        if (_fragmentQuery) glDeleteQueries(1, &_fragmentQuery);
        for (MeshProgram& p : _mesh)
            if (p.id) glDeleteProgram(p.id);
        if (_sprite.id) glDeleteProgram(_sprite.id);
    }

    // Must run before any other method, with a context current. The order inside matters: the
    // context and version are checked before other GL work, and the sample count is settled before
    // the first frame sizes its targets. Returns false with the reason in `error` when the device
    // cannot be used.
    bool Init(const RenderOptions& options, std::string* error) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version) {
            if (error) *error = "no OpenGL context is current (create the window first)";
            return false;
        }
        if (epoxy_gl_version() < 33) {
            if (error) *error = std::string("OpenGL 3.3 is needed, the driver offers ") + version;
            return false;
        }
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("swrast") != std::string::npos;
        // Software rasterisers get no multisampling unless the options ask for it, because there
        // each extra sample is paid for by the processor. The two lines below fit the number to
        // the driver: 8 asked for with a limit of 4 gives 4.
        _samples = software && !options.multisampleInSoftware ? 0 : options.msaaSamples;
        _samples = std::clamp(_samples, 0, std::max(0, int(maxSamples)));
        // One sample per pixel looks like none, but a count other than 0 would keep
        // EnsureSceneTarget from drawing straight into the window.
        if (_samples == 1) _samples = 0;
        if (!CompilePrograms(error, false)) return false;

        const uint8_t white[4] = {255, 255, 255, 255};
        // BindTexture uses this single white texel for a null texture, so untextured sprites go
        // through the same program as textured ones. It needs the explicit minifying filter below:
        // GL's default filter expects mip levels, and without them the texture would count as
        // incomplete.
        glGenTextures(1, &_white);
        glBindTexture(GL_TEXTURE_2D, _white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        MakeStream(_dynVao, _dynVbo, _dynIbo, true);
        MakeStream(_canvasVao, _canvasVbo, _canvasIbo, false);
        // Only fills the queue. The pairings are drawn later by BeginFrame, a few at a time.
        PlanWarmUp(false);
        Log::Info("OpenGL renderer: {} ({}), multisampling {}x",
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)), version, _samples);
        return true;
    }

    bool DrawsPixels() const override { return true; }

    // Builds every used mesh variant at once instead of leaving them to the warm-up or first use,
    // and returns how many programs exist: 29 when all build, the sprite program and 28 mesh
    // variants. A variant that fails ends the loop in CompilePrograms, so the count then covers
    // what was built up to there.
    int WarmUp() override {
        std::string error;
        CompilePrograms(&error, true);
        int ready = int(_sprite.id != 0);
        for (const MeshProgram& p : _mesh) ready += int(p.id != 0);
        return ready;
    }

    // Starts a frame: it collects the last fragment count, fits the scene target to the play area,
    // clears it and runs a part of the warm-up. It must come before DrawScene and DrawCanvas,
    // which take the scene size and target set up here, and EndFrame closes what it opens.
    void BeginFrame(int targetWidth, int targetHeight, const PixelRect& playArea,
                    const glm::vec4& barColor) override {
        _drawCalls = 0;
        _triangles = 0;
        if (_queryRunning) {
            // The previous frame has been presented since, so its count is ready without a wait.
            GLint64 passed = 0;
            glGetQueryObjecti64v(_fragmentQuery, GL_QUERY_RESULT, &passed);
            _shadedFragments = passed;
            _queryRunning = false;
        }
        if (_countFragments) {
            if (!_fragmentQuery) glGenQueries(1, &_fragmentQuery);
            // Counts samples that pass the depth test until EndFrame ends the query. With
            // multisampling a fully covered pixel counts once per sample, so 4 at 4x.
            glBeginQuery(GL_SAMPLES_PASSED, _fragmentQuery);
            _queryRunning = true;
        }
        // Stored before EnsureSceneTarget, which compares the play area with the target size to
        // decide whether to draw directly into the window. At least 1 each way, so that a
        // minimised window does not lead to empty targets.
        _targetW = std::max(targetWidth, 1);
        _targetH = std::max(targetHeight, 1);
        _playArea = playArea;
        _barColor = barColor;
        // The first DrawCanvas of the frame then uploads the canvas's geometry afresh.
        _canvasUploaded = false;
        EnsureSceneTarget(std::max(1, int(playArea.width)), std::max(1, int(playArea.height)));
        // Has to follow EnsureSceneTarget, as it copies the scene framebuffer's name and height,
        // which may just have changed.
        DrawToScene();
        _scaledPending = false;
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glViewport(0, 0, _sceneW, _sceneH);
        // A clear obeys both the scissor and the depth mask, so both are reset before it;
        // otherwise a part of the last frame could remain.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (++_framesBegun >= WARM_UP_FIRST_FRAME && _warmUpNext < _warmUp.size())
            WarmUpSome(WARM_UP_PER_FRAME);
    }

    // Draws one camera's view: clear, opaque meshes, gradient, then see-through things in the
    // order given. A scalable view goes into the smaller target and stays there until
    // ResolveScaled copies it. The many state resets at the end are what the other drawing methods
    // start from.
    void DrawScene(const SceneView& v) override {
        // A view still waiting in the scaled target must land before this one is drawn over it,
        // and also before the same target is used again.
        ResolveScaled();
        const bool scaled = v.scalable && _scale < 1.0f;
        if (scaled) {
            EnsureScaledTarget();
            _drawFbo = _scaledFbo;
            _drawH = _scaledH;
            // The true ratio after rounding, not _scale itself. A scene 1081 wide at 0.5 gets a
            // target 541 wide, so the ratio is about 0.5005. ResolveScaled works out the same
            // ratio when it copies the view back.
            _drawScale = float(_scaledW) / float(_sceneW);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
        const PixelRect vp = v.viewport;
        // The viewport keeps its full size even where it reaches past the play area, since it
        // fixes where the projection lands; only the clip is cut down. Cutting the viewport as
        // well would squeeze the picture.
        PixelRect clip = vp.Intersect({0, 0, float(_sceneW), float(_sceneH)});
        if (v.scissor) clip = clip.Intersect(*v.scissor);
        if (clip.IsEmpty()) {
            DrawToScene();
            return;
        }
        if (scaled) {
            // Kept in play-area pixels, unscaled; ResolveScaled converts it. Set after the empty
            // test above, so that a view with nothing to show causes no copy.
            _scaledView = clip;
            _scaledPending = true;
        }
        const float k = _drawScale;
        // Views count y from the top, GL from the bottom. With a play area 1920 high drawn at 0.5
        // into 960 rows, a viewport at y 200 and 1000 high starts at 960 - 1200 * 0.5 = 360 and is
        // 500 high.
        glViewport(GLint(std::lround(vp.x * k)), GLint(std::lround(_drawH - (vp.y + vp.height) * k)),
                   GLsizei(std::lround(vp.width * k)), GLsizei(std::lround(vp.height * k)));
        // Before the clears below, which the scissor limits to this view, so that a small preview
        // leaves the picture around it alone.
        SetScissor(clip);

        // A solid background is a clear; a gradient is drawn after the opaque pass, on the far
        // plane, so it is shaded only where nothing covers it.
        if (v.clear == CameraClear::SolidColor) {
            glClearColor(v.backgroundTop.r, v.backgroundTop.g, v.backgroundTop.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // The depth clear does nothing while depth writes are off. Each view clears its own depth,
        // so a later view is not hidden by an earlier one.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        const glm::mat4 viewProj = v.projection * v.view;
        // Has to come before the first DrawMesh: VariantOf and SelectMeshProgram read the view
        // from the device's fields.
        BeginMeshView(v, viewProj);
        for (const MeshDraw& d : v.opaque) DrawMesh(d);
        if (v.clear == CameraClear::Gradient) DrawGradient(v.backgroundTop, v.backgroundBottom);

        // See-through things: far to near, without writing depth.
        glEnable(GL_BLEND);
        // Depth is still tested, so opaque things hide what lies behind them, but see-through
        // things do not cut each other out.
        glDepthMask(GL_FALSE);
        bool dynamicUploaded = false;
        bool meshProgram = true;
        // Meshes and dynamic triangles are mixed in one list to keep the depth order, so the loop
        // may switch between the mesh programs and the sprite program many times. `meshProgram`
        // says which side was last in use, and the shared sprite state is set only when the side
        // changes.
        for (const TransparentDraw& t : v.transparent) {
            if (t.isMesh) {
                if (!meshProgram) glBindVertexArray(0);
                meshProgram = true;
                SetBlend(t.mesh.material->blend);
                DrawMesh(t.mesh);
                continue;
            }
            if (meshProgram) {
                // SelectMeshProgram skips glUseProgram when its program is the current one.
                // Without this reset, a mesh drawn after a sprite with the same variant as before
                // would run with the sprite program.
                _currentMesh = nullptr;
                glUseProgram(_sprite.id);
                glUniformMatrix4fv(_sprite.mvp, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform1i(_sprite.tex, 0);
                glBindVertexArray(_dynVao);
                glDisable(GL_CULL_FACE);
                meshProgram = false;
            }
            // All dynamic geometry of the view goes up once, at the first item that needs it, and
            // each item then draws its own index range. The index buffer must be bound while
            // _dynVao is, because the vertex array keeps that binding. DrawGradient uses the same
            // buffers, which is why it has to be finished by now.
            if (!dynamicUploaded) {
                glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.vertices.size() * sizeof(WorldVertex)),
                             v.vertices.data(), GL_STREAM_DRAW);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynIbo);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(v.indices.size() * sizeof(uint32_t)),
                             v.indices.data(), GL_STREAM_DRAW);
                dynamicUploaded = true;
            }
            SetBlend(t.dynamic.blend);
            BindTexture(t.dynamic.texture);
            // With a buffer bound, the last argument is a byte offset into it: first index 6 gives
            // offset 24, as an index takes four bytes.
            glDrawElements(GL_TRIANGLES, GLsizei(t.dynamic.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(uintptr_t(t.dynamic.firstIndex) * sizeof(uint32_t)));
            ++_drawCalls;
            _triangles += t.dynamic.indexCount / 3;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        DrawToScene();
    }

    // Draws the canvas commands from `begin` up to but not including `end`, so that views can be
    // drawn between parts of the UI. An `end` past the last command is cut off.
    void DrawCanvas(const Canvas2D& canvas, size_t begin, size_t end) override {
        ResolveScaled();
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glViewport(0, 0, _sceneW, _sceneH);
        glBindVertexArray(_canvasVao);
        // The whole canvas is uploaded at the first call in a frame, and later calls draw other
        // ranges from the same buffers. So every call within one frame needs the same canvas,
        // complete before the first of them.
        if (!_canvasUploaded) {
            const auto verts = canvas.Vertices();
            const auto idx = canvas.Indices();
            glBindBuffer(GL_ARRAY_BUFFER, _canvasVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size_bytes()), verts.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _canvasIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size_bytes()), idx.data(), GL_STREAM_DRAW);
            _canvasUploaded = true;
        }
        glUseProgram(_sprite.id);
        // Screen pixels, y down, onto the play area.
        const glm::mat4 ortho(2.0f / _sceneW, 0, 0, 0, 0, -2.0f / _sceneH, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1);
        // The matrix takes x from 0..width to -1..1 and y from 0..height to 1..-1. In a play area
        // of 1080 x 1920 the pixel (540, 0) lands at (0, 1), the middle of the top edge.
        glUniformMatrix4fv(_sprite.mvp, 1, GL_FALSE, glm::value_ptr(ortho));
        glUniform1i(_sprite.tex, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        SetBlend(BlendMode::Transparent);
        const auto commands = canvas.Commands();
        for (size_t i = begin; i < end && i < commands.size(); ++i) {
            const Canvas2D::Command& c = commands[i];
            if (c.kind != Canvas2D::Command::Kind::Triangles || c.indexCount == 0) continue;
            if (c.scissor) {
                const PixelRect s = c.scissor->Intersect({0, 0, float(_sceneW), float(_sceneH)});
                if (s.IsEmpty()) continue;
                // Relies on ResolveScaled and the end of DrawScene having gone back to the
                // full-size target, so that the scale used here is 1.
                SetScissor(s);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            BindTexture(c.texture.get());
            glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(uintptr_t(c.firstIndex) * sizeof(uint32_t)));
            ++_drawCalls;
            _triangles += c.indexCount / 3;
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // Finishes the frame: copies a last scaled view, ends the fragment query and brings the scene
    // into the window or the offscreen target, with bars around it where the play area is smaller.
    // It does not present the frame.
    void EndFrame() override {
        ResolveScaled();
        if (_queryRunning) glEndQuery(GL_SAMPLES_PASSED);
        const GLuint target = _offFbo ? _offFbo : 0;
        // The frame was drawn into the window itself, so there is nothing to copy.
        // EnsureSceneTarget picks this way only when the play area has the target's size, so no
        // bars are needed either.
        if (_direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, _targetW, _targetH);
            return;
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        // The scissor limits blits as well as clears.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, _targetW, _targetH);
        if (int(_playArea.width) < _targetW || int(_playArea.height) < _targetH) {
            glClearColor(_barColor.r, _barColor.g, _barColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
        // Flips y again: in a target 1000 high, a play area at y 50 and 800 high starts at 1000 -
        // 850 = 150 from the bottom. Source and destination have the same size, which GL requires
        // when the blit resolves a multisampled target.
        const GLint x0 = GLint(_playArea.x), y0 = GLint(_targetH - (_playArea.y + _sceneH));
        glBlitFramebuffer(0, 0, _sceneW, _sceneH, x0, y0, x0 + _sceneW, y0 + _sceneH, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, _targetW, _targetH);
    }

    // Reads what EndFrame left in the window's back buffer or the offscreen target. For the window
    // this has to happen before the buffers are swapped, after which the back buffer's content is
    // undefined. It waits for the drawing to be done, so it is not for every frame.
    std::optional<RgbaImage> ReadFrame() override {
        const GLuint target = _offFbo ? _offFbo : 0;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glReadBuffer(target ? GL_COLOR_ATTACHMENT0 : GL_BACK);
        RgbaImage img;
        img.width = _targetW;
        img.height = _targetH;
        std::vector<uint8_t> raw(size_t(_targetW) * _targetH * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, _targetW, _targetH, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        img.rgba.resize(raw.size());
        const size_t row = size_t(_targetW) * 4;
        // GL gives the bottom row first and the image wants the top row first, so row 0 is taken
        // from row height - 1. Alpha is then set to 255, so that blending leaves no holes in a
        // saved picture.
        for (int y = 0; y < _targetH; ++y)
            std::memcpy(&img.rgba[size_t(y) * row], &raw[size_t(_targetH - 1 - y) * row], row);
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return img;
    }

    // Sends the following frames into a renderbuffer instead of the window; a width or height of 0
    // or less goes back to the window. To be called between frames, as BeginFrame picks the
    // targets. It has no depth buffer because nothing 3D is drawn into it: with it present,
    // EnsureSceneTarget makes a separate scene target.
    void SetOffscreen(int width, int height) override {
        FreeOffscreen();
        if (width <= 0 || height <= 0) return;
        glGenFramebuffers(1, &_offFbo);
        glGenRenderbuffers(1, &_offColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _offColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _offFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _offColor);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Offscreen target of {} x {} is not usable on this driver", width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Frees the GL copies of meshes and textures by id. Ids the device has not seen are skipped.
    // An object drawn again later gets a new entry and is uploaded anew.
    void Release(std::span<const uint64_t> meshes, std::span<const uint64_t> textures) override {
        for (uint64_t id : meshes)
            if (auto it = _meshes.find(id); it != _meshes.end()) {
                FreeMesh(it->second);
                _meshes.erase(it);
            }
        for (uint64_t id : textures)
            if (auto it = _textures.find(id); it != _textures.end()) {
                glDeleteTextures(1, &it->second.id);
                _textures.erase(it);
            }
    }

    // The draw calls and triangles are those of the frame last begun, while the fragments are one
    // frame older, because the query's result is fetched by the next BeginFrame. The fragments are
    // -1 while counting is off, even if a query begun before is still collected.
    DeviceCounts LastFrameCounts() const override {
        return {_drawCalls, _triangles, _countFragments ? _shadedFragments : -1};
    }
    // Takes effect at the next scalable view. At 1 that view is drawn straight into the scene
    // target and no scaled target is used.
    void SetRenderScale(float scale) override { _scale = std::clamp(scale, 0.25f, 1.0f); }
    void Finish() override { glFinish(); }
    void SetCountFragments(bool on) override {
        _countFragments = on;
        if (!on) _shadedFragments = -1;
    }
    // True only if the version uploaded last is the current one; a texture changed since then
    // counts as not held.
    bool HoldsTexture(const Texture& t) const override {
        auto it = _textures.find(t.Id());
        return it != _textures.end() && it->second.version == t.Version();
    }
    // Binding uploads whatever is out of date, so this is all that is needed to send a texture
    // ahead of its first draw. It stays bound to unit 0.
    void UploadTexture(const Texture& t) override { BindTexture(&t); }

private:
    // The sprite program and the fullest mesh variant now (so a shader that does not build is
    // known when the renderer is made), with `all` every mesh variant; otherwise the rest come
    // with the warm-up, a few per frame, which keeps them out of the launch.
    bool CompilePrograms(std::string* error, bool all) {
        // Variant 15, whose shader takes the textured, lit, shiny and fogged paths together. A
        // variant built already is returned at once, so the loop below does not build it twice.
        if (!CompileMeshVariant(TEXTURED | LIT | SHINY | FOG, error)) return false;
        for (int variant = 0; all && variant < MESH_VARIANTS; ++variant)
            if (IsUsedVariant(variant) && !CompileMeshVariant(variant, error)) return false;
        if (!_sprite.id) {
            _sprite.id = LinkProgram(gl::SPRITE_VERTEX, gl::SPRITE_FRAGMENT, "", "sprite", error);
            if (!_sprite.id) return false;
            _sprite.mvp = glGetUniformLocation(_sprite.id, "u_mvp");
            _sprite.tex = glGetUniformLocation(_sprite.id, "u_tex");
        }
        return true;
    }

    // Builds a variant at its first request, whether from Init, the warm-up or a draw. A failure
    // is remembered, so the same source is not compiled again at each draw; `error` is filled only
    // on the attempt that failed.
    bool CompileMeshVariant(int variant, std::string* error) {
        MeshProgram& p = _mesh[variant];
        if (p.id) return true;
        if (p.failed) return false;
        {
            p.id = LinkProgram(gl::MESH_VERTEX, gl::MESH_FRAGMENT, VariantDefines(variant), "mesh", error);
            p.failed = !p.id;
            if (!p.id) return false;
            auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
            p.model = u("u_model");
            p.viewProj = u("u_viewProj");
            p.normalMatrix = u("u_normalMatrix");
            p.texST = u("u_texST");
            p.tex = u("u_tex");
            p.color = u("u_color");
            p.emission = u("u_emission");
            p.smoothness = u("u_smoothness");
            p.rim = u("u_rim");
            p.cameraPos = u("u_cameraPos");
            p.lightDir = u("u_lightDir");
            p.lightColor = u("u_lightColor");
            p.ambientSky = u("u_ambientSky");
            p.ambientGround = u("u_ambientGround");
            p.fog = u("u_fog");
            p.fogColor = u("u_fogColor");
            p.outline = u("u_outline");
            p.rimBand = u("u_rimBand");
        }
        return true;
    }

    // A vertex array for geometry rebuilt every frame: world vertices (3D) or canvas vertices (2D).
    void MakeStream(GLuint& vao, GLuint& vbo, GLuint& ibo, bool world) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        if (world) {
            const GLsizei stride = sizeof(WorldVertex);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(WorldVertex, position)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(WorldVertex, color)));
        } else {
            const GLsizei stride = sizeof(Vertex2D);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, position)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        }
        for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        glBindVertexArray(0);
    }

    // Sees to it that _sceneFbo, _sceneW and _sceneH fit a play area of w x h. The target is kept
    // from frame to frame and made again only when the size or the way of drawing changes.
    void EnsureSceneTarget(int w, int h) {
        // Without multisampling, a window whose play area fills it is drawn into directly,
        // saving a full-screen copy per frame.
        const bool direct = _samples == 0 && !_offFbo && w == _targetW && h == _targetH;
        if (direct) {
            if (_sceneFbo) FreeTargets();
            _direct = true;
            _sceneW = w;
            _sceneH = h;
            return;
        }
        if (_sceneFbo && !_direct && w == _sceneW && h == _sceneH) return;
        FreeTargets();
        _direct = false;
        _sceneW = w;
        _sceneH = h;
        glGenFramebuffers(1, &_sceneFbo);
        glGenRenderbuffers(1, &_sceneColor);
        glGenRenderbuffers(1, &_sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
        // With 0 samples this is the same as plain storage, so one path serves both cases. Colour
        // and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && _samples > 0) {
            Log::Warning("Multisampled target of {} x {} not usable; drawing without multisampling", w, h);
            // With _samples at 0 the condition above cannot hold again, so the call below goes at
            // most one level deeper. The change lasts for the device's life; later sizes do not
            // try multisampling again. The new call may also find that it can draw directly.
            _samples = 0;
            FreeTargets();
            EnsureSceneTarget(w, h);
        }
    }

    void FreeTargets() {
        if (_sceneFbo) glDeleteFramebuffers(1, &_sceneFbo);
        GLuint rbs[] = {_sceneColor, _sceneDepth};
        glDeleteRenderbuffers(2, rbs);
        // Zeroed so that a later call, or the destructor, does not delete names that GL may have
        // given to something else by then.
        _sceneFbo = _sceneColor = _sceneDepth = 0;
    }
    void FreeOffscreen() {
        if (_offFbo) glDeleteFramebuffers(1, &_offFbo);
        if (_offColor) glDeleteRenderbuffers(1, &_offColor);
        _offFbo = _offColor = 0;
    }
    // Leaves the names in `m` as they were, so the entry has to be dropped afterwards, as Release
    // does.
    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        GLuint bufs[] = {m.vbo, m.ibo};
        glDeleteBuffers(2, bufs);
    }

    // r in play-area pixels, onto the target being drawn (the scaled one is smaller).
    void SetScissor(const PixelRect& r) {
        const float k = _drawScale;
        glEnable(GL_SCISSOR_TEST);
        // Rounds outward, so that pixels only partly inside are still drawn. At scale 0.5, x 10.5
        // and width 20 give 5.25 to 15.25, hence pixels 5 up to 16, a width of 11. The y edges are
        // flipped before rounding, so the lower one takes the floor and the upper one the ceiling.
        const GLint x0 = GLint(std::floor(r.x * k)), y0 = GLint(std::floor(_drawH - (r.y + r.height) * k));
        const GLint x1 = GLint(std::ceil((r.x + r.width) * k)), y1 = GLint(std::ceil(_drawH - r.y * k));
        glScissor(x0, y0, x1 - x0, y1 - y0);
    }

    // Back to drawing at full resolution into the play area.
    void DrawToScene() {
        _drawFbo = _sceneFbo;
        _drawH = _sceneH;
        _drawScale = 1.0f;
    }

    // The scaled target for the play area at the current scale; made again when either changes.
    void EnsureScaledTarget() {
        // A play area of 1080 x 1920 at 0.75 gives 810 x 1440. At least one pixel each way, so a
        // tiny play area still gets a target.
        const int w = std::max(1, int(std::lround(_sceneW * _scale)));
        const int h = std::max(1, int(std::lround(_sceneH * _scale)));
        if (_scaledFbo && w == _scaledW && h == _scaledH) return;
        FreeScaled();
        _scaledW = w;
        _scaledH = h;
        glGenFramebuffers(1, &_scaledFbo);
        glGenRenderbuffers(1, &_scaledColor);
        glGenRenderbuffers(1, &_scaledDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _scaledColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, _scaledDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, _scaledFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _scaledColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _scaledDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("A 3D target of {} x {} is not usable; drawing at full resolution", w, h);
            FreeScaled();
            _scale = 1.0f;
            return;
        }
        // Queued once in the device's life: a target made again in another size has the same
        // format, so the pairings need no second round. The following BeginFrame calls draw them.
        if (!_scaledWarm) {
            // Its format differs from the window's: the 3D pairings once more.
            _scaledWarm = true;
            PlanWarmUp(true);
        }
    }
    // ---- Warming up ----
    // The programs are compiled at start, but a software rasteriser builds the machine code for
    // each pairing of program and drawing state (blending, depth writes, texture kind, target
    // format) at the first draw that uses it, which would stall the first frame of a level by as
    // much as a second. So each pairing the frames use is drawn once early, a few per frame from
    // the first (the loading screen's), into a corner that is cleared again; once more for a
    // target of another format (the scaled one) when it is made.

    enum class WarmState { Opaque, Blend, Additive, Background, Canvas };
    // Each value other than White is also the index into _warmTextures, so that array needs at
    // least as many entries as there are kinds here.
    enum class WarmTexture { White, Mipmapped, Clamped, Coverage };
    struct WarmItem {
        int variant;  // a mesh variant, or -1: the sprite program
        WarmState state;
        WarmTexture texture;
        bool scaledTarget;  // drawn into the scaled target (else the play area's)
    };
    // A frame that builds a pairing takes several milliseconds longer. The first second of frames
    // (the loading screen and the main menu coming up) is left alone, so the launch does not wait
    // for it; then two a frame, all done long before a level can start.
    static constexpr uint64_t WARM_UP_FIRST_FRAME = 60;
    // Init queues 24 pairings, so at two a frame they are done after 12 frames, the 60th to the
    // 71st. The scaled target adds another 21 once it is made.
    static constexpr size_t WARM_UP_PER_FRAME = 2;

    // What the frames draw: meshes opaque or see-through (fog is a scene's choice, and additive
    // meshes are rare: those build at first use), the sky, and the effects; the UI only at full
    // resolution. Each pairing holds its machine code for good, so no more than that.
    void PlanWarmUp(bool scaledTarget) {
        // Eight variants get through: the two unlit ones, and the lit shiny ones with and without
        // texture as plain, vertex-lit or outlined. Two blend states each make 16 pairings; the
        // background and four effects bring it to 21, and the three canvas ones to 24.
        for (int variant = 0; variant < MESH_VARIANTS; ++variant) {
            // Lit materials without any highlight or rim are rare too.
            const bool rare = (variant & FOG) || ((variant & LIT) && !(variant & SHINY));
            if (!IsUsedVariant(variant) || rare) continue;
            const WarmTexture t = variant & TEXTURED ? WarmTexture::Mipmapped : WarmTexture::White;
            for (WarmState s : {WarmState::Opaque, WarmState::Blend})
                _warmUp.push_back({variant, s, t, scaledTarget});
        }
        _warmUp.push_back({-1, WarmState::Background, WarmTexture::White, scaledTarget});
        for (WarmTexture t : {WarmTexture::White, WarmTexture::Coverage})
            for (WarmState s : {WarmState::Blend, WarmState::Additive})
                _warmUp.push_back({-1, s, t, scaledTarget});
        if (scaledTarget) return;
        for (WarmTexture t : {WarmTexture::White, WarmTexture::Clamped, WarmTexture::Coverage})
            _warmUp.push_back({-1, WarmState::Canvas, t, false});
    }

    // Makes a 4 x 4 texture of each kind at its first use. The formats, swizzle, wrapping and
    // filters have to follow what UploadWholeTexture sets for the game's textures, because a
    // pairing warmed up with other sampling state would be built again at its first real draw.
    GLuint WarmTextureId(WarmTexture t) {
        if (t == WarmTexture::White) return _white;
        GLuint& id = _warmTextures[int(t)];
        if (id) return id;
        // 64 bytes, enough for 16 texels of four bytes; the one-byte coverage format reads just
        // the first 16. The value itself is of no account, as the result is cleared.
        std::vector<uint8_t> pixels(4 * 4 * 4, 200);
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t == WarmTexture::Coverage) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 4, 4, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        const bool mipmapped = t == WarmTexture::Mipmapped;
        const GLint wrap = mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (mipmapped) {
            // Its smaller levels as the game's textures get theirs (UploadMipChain).
            const std::vector<MipLevel> levels = MipChain(pixels, 4, 4, 4);
            for (size_t i = 0; i < levels.size(); ++i)
                glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, levels[i].pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        return id;
    }

    // Draws up to `count` pairings into the bound target's bottom-left corner, then clears it.
    void WarmUpSome(size_t count) {
        if (!_warmVao) {
            const MeshVertex tri[3] = {{{-1, -1, 0.5f}, {0, 0, -1}, {0, 0}},
                                       {{1, -1, 0.5f}, {0, 0, -1}, {1, 0}},
                                       {{-1, 1, 0.5f}, {0, 0, -1}, {0, 1}}};
            const uint32_t idx[3] = {0, 1, 2};
            glGenVertexArrays(1, &_warmVao);
            glGenBuffers(1, &_warmVbo);
            glGenBuffers(1, &_warmIbo);
            glBindVertexArray(_warmVao);
            glBindBuffer(GL_ARRAY_BUFFER, _warmVbo);
            glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _warmIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
            const GLsizei stride = sizeof(MeshVertex);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        }
        const glm::mat4 identity(1.0f);
        const glm::mat3 identity3(1.0f);
        // Two by two pixels are enough to make the rasteriser shade something. The scissor
        // confines the clear after each draw to the same corner, which BeginFrame has cleared to
        // the same colour, so the frame shows no trace of it.
        glViewport(0, 0, 2, 2);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 2, 2);
        glDisable(GL_CULL_FACE);
        for (size_t n = 0; n < count && _warmUpNext < _warmUp.size(); ++n) {
            const WarmItem& item = _warmUp[_warmUpNext++];
            // Without a scaled target the item is dropped, not put off: the cursor has moved past
            // it. Its pairing is then built at the first real draw. A dropped item still uses up
            // one of `count`.
            if (item.scaledTarget && !_scaledFbo) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, item.scaledTarget ? _scaledFbo : _sceneFbo);
            glClearColor(0, 0, 0, 1);
            // The depth, depth-write and blend settings here copy those of DrawScene, DrawGradient
            // and DrawCanvas. Whoever changes the state there has to change it here too, or the
            // warm-up builds code for pairings that no frame uses.
            const bool depth = item.state != WarmState::Canvas;
            if (depth) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            glDepthMask(item.state == WarmState::Opaque ? GL_TRUE : GL_FALSE);
            if (item.state == WarmState::Opaque || item.state == WarmState::Background) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
                SetBlend(item.state == WarmState::Additive ? BlendMode::Additive : BlendMode::Transparent);
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, WarmTextureId(item.texture));
            if (item.variant >= 0) {
                std::string error;
                // Most mesh programs are compiled and linked here, since Init builds only one.
                if (!CompileMeshVariant(item.variant, &error)) continue;
                const MeshProgram& p = _mesh[item.variant];
                glUseProgram(p.id);
                // Overwrites the program's view matrix without touching its viewSerial. That holds
                // because BeginFrame calls this between views: the next BeginMeshView raises the
                // serial, so SelectMeshProgram sends the true matrix again. During a view, the
                // meshes after it would be drawn with the identity.
                glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(identity));
                glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
                glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
                glUniform1i(p.tex, 0);
            } else {
                glUseProgram(_sprite.id);
                glUniformMatrix4fv(_sprite.mvp, 1, GL_FALSE, glm::value_ptr(identity));
                glUniform1i(_sprite.tex, 0);
            }
            // The sprite program reads the same three leading attributes as floats; what they
            // hold does not matter for building its code.
            glBindVertexArray(_warmVao);
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
            // Depth writes go back on before the clear, or the depth left by an opaque item would
            // stay in the corner.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glBindVertexArray(0);
        // Other programs have been in use, so SelectMeshProgram must not take its last one as
        // still current. The framebuffer and viewport are put back too, as BeginFrame had set them
        // before the call.
        _currentMesh = nullptr;
        glViewport(0, 0, _sceneW, _sceneH);
    }

    void FreeScaled() {
        if (_scaledFbo) glDeleteFramebuffers(1, &_scaledFbo);
        GLuint rbs[] = {_scaledColor, _scaledDepth};
        glDeleteRenderbuffers(2, rbs);
        _scaledFbo = _scaledColor = _scaledDepth = 0;
        _scaledW = _scaledH = 0;
    }

    // Whether a w x h picture goes onto dw x dh as the same whole number of pixels each way, as
    // at half the resolution. Each source pixel then covers a whole block and nearest sampling is
    // that block repeated, exact; it costs a software rasteriser a third less than filtering,
    // 3-4 ms of a 1080 x 1920 frame. Other ratios are filtered: nearest would make rows and
    // columns of uneven width.
    static bool IsWholeMultiple(GLint w, GLint h, GLint dw, GLint dh) {
        // The test for sizes of 0 or less comes first and guards the remainders that follow. 540 x
        // 960 onto 1080 x 1920 is 2 both ways and true; 810 onto 1080 leaves a remainder and is
        // false, as is a ratio of 1.
        if (w <= 0 || h <= 0 || dw % w != 0 || dh % h != 0) return false;
        return dw / w == dh / h && dw / w > 1;
    }

    // Puts a view drawn at the smaller scale into the play area before anything drawn at full
    // resolution (the UI, previews) goes over it: filtered, or as whole blocks (IsWholeMultiple).
    void ResolveScaled() {
        // Cheap to call when nothing waits, so every method that draws into or finishes the scene
        // calls it first. The flag is cleared at once, so a view is copied a single time. Only
        // colour is copied; depth stays behind, which does no harm because each view clears its
        // own.
        if (!_scaledPending) return;
        _scaledPending = false;
        const float k = float(_scaledW) / float(_sceneW);
        const PixelRect r = _scaledView;
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _scaledFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _sceneFbo);
        // The source is the view's clip rounded outward as in SetScissor, so it takes in all
        // pixels that were drawn. For a view at y 200 and 1000 high, at 0.5 in 960 rows, it runs
        // from 960 - 600 = 360 to 960 - 100 = 860, and the destination below from 720 to 1720.
        const GLint sx0 = GLint(std::floor(r.x * k)),
                    sy0 = GLint(std::floor(_scaledH - (r.y + r.height) * k));
        const GLint sx1 = GLint(std::ceil((r.x + r.width) * k)), sy1 = GLint(std::ceil(_scaledH - r.y * k));
        // The destination is the source's pixels scaled back, so edges line up with the view.
        const GLint dx0 = GLint(std::lround(sx0 / k)), dy0 = GLint(std::lround(sy0 / k));
        const GLint dx1 = GLint(std::lround(sx1 / k)), dy1 = GLint(std::lround(sy1 / k));
        glBlitFramebuffer(
            sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT,
            IsWholeMultiple(sx1 - sx0, sy1 - sy0, dx1 - dx0, dy1 - dy0) ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        DrawToScene();
    }

    // Additive adds the colour times its alpha and leaves the target's alpha as it is. Otherwise
    // the new colour covers the old by its alpha, and alpha gets factors of its own: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, so an opaque target stays opaque.
    void SetBlend(BlendMode b) {
        if (b == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Called between the opaque and the see-through pass. With the identity matrix the corners are
    // already clip coordinates, so the quad fills the viewport, and z 1 equals the cleared depth,
    // which less-or-equal lets through where plain less would not. It refills the dynamic buffers,
    // so it may not run once the view's see-through geometry is uploaded.
    void DrawGradient(const glm::vec4& top, const glm::vec4& bottom) {
        // On the far plane: the depth test (less or equal) keeps it to the pixels nothing covers.
        const WorldVertex quad[4] = {{{-1, -1, 1}, {0, 0}, bottom},
                                     {{1, -1, 1}, {0, 0}, bottom},
                                     {{1, 1, 1}, {0, 0}, top},
                                     {{-1, 1, 1}, {0, 0}, top}};
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        _currentMesh = nullptr;
        glUseProgram(_sprite.id);
        const glm::mat4 identity(1.0f);
        glUniformMatrix4fv(_sprite.mvp, 1, GL_FALSE, glm::value_ptr(identity));
        glUniform1i(_sprite.tex, 0);
        BindTexture(nullptr);
        glBindVertexArray(_dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
        _triangles += 2;
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }

    // The view's uniforms go to each variant when it is first used in the view.
    void BeginMeshView(const SceneView& v, const glm::mat4& viewProj) {
        // A new serial makes every program's uniforms stale at once, without walking through the
        // variants. The view is held by pointer, so it has to outlive the mesh draws that follow.
        // Clearing _currentMesh forces the next draw through the full path of SelectMeshProgram,
        // even if its program is the one last used.
        ++_viewSerial;
        _view = &v;
        _viewProj = viewProj;
        _currentMesh = nullptr;
    }

    // Picks the cheapest variant that shows the material, and yields only those that IsUsedVariant
    // accepts: unlit materials get no lighting bits, and an outline shuts out vertex lighting. A
    // textured, smooth material on a flat, single-sided mesh in fog gives 1 + 2 + 4 + 16 + 8 = 31.
    // Needs `gm` from MeshFor, which sets `flat`.
    int VariantOf(const Material& m, const GpuMesh& gm) const {
        int variant = m.mainTexture() ? TEXTURED : 0;
        if (m.shader != ShaderKind::Unlit) {
            variant |= LIT;
            if (m.smoothness > 0.0f || m.rim > 0.0f) variant |= SHINY;
            if (HasOutline(m)) variant |= OUTLINE;
            // Both sides of a double-sided face are lit, which needs the facing per fragment.
            else if (gm.flat && !m.doubleSided)
                variant |= VERTEX_LIT;
        }
        if (_view->settings.fog) variant |= FOG;
        return variant;
    }

    // Either colour with an alpha above 0 is enough; a colour that is set but fully transparent
    // does not ask for the dearer variant.
    static bool HasOutline(const Material& m) {
        for (const char* property : {Material::OUTLINE_COLOR, Material::RIM_COLOR})
            if (m.HasColor(property) && m.GetColor(property).a > 0.0f) return true;
        return false;
    }

    // Makes the variant current, building it if need be, and brings its view uniforms up to date.
    // Uniforms belong to the program and outlast a switch, so each variant gets them once per
    // view, however often the draws change between variants.
    MeshProgram& SelectMeshProgram(int variant) {
        MeshProgram& p = _mesh[variant];
        if (&p == _currentMesh) return p;
        std::string error;
        if (!p.id && !CompileMeshVariant(variant, &error)) Log::Error("{}", error);
        _currentMesh = &p;
        glUseProgram(p.id);
        if (p.viewSerial == _viewSerial) return p;
        p.viewSerial = _viewSerial;
        const SceneView& v = *_view;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
        glUniform3fv(p.cameraPos, 1, glm::value_ptr(v.cameraPosition));
        glUniform3fv(p.lightDir, 1, glm::value_ptr(v.lightDirection));
        // A view without a light gets a black one, so the lit shaders need no variant for that
        // case. Ambient light below is scaled after the change to linear, so its intensity acts on
        // linear light.
        const glm::vec3 light = v.hasLight ? ToLinear(v.lightColor) : glm::vec3(0.0f);
        glUniform3fv(p.lightColor, 1, glm::value_ptr(light));
        const float amb = std::clamp(v.settings.ambientIntensity, 0.0f, 4.0f);
        const glm::vec3 sky = ToLinear(glm::vec3(v.settings.ambientSky)) * amb;
        const glm::vec3 ground = ToLinear(glm::vec3(v.settings.ambientGround)) * amb;
        glUniform3fv(p.ambientSky, 1, glm::value_ptr(sky));
        glUniform3fv(p.ambientGround, 1, glm::value_ptr(ground));
        glUniform4f(p.fog, v.settings.fogStart, v.settings.fogEnd, 0.0f, 0.0f);
        const glm::vec3 fogColor = ToLinear(glm::vec3(v.settings.fogColor));
        glUniform3fv(p.fogColor, 1, glm::value_ptr(fogColor));
        glUniform1i(p.tex, 0);
        return p;
    }

    // Draws one mesh with the blend and depth state already set by DrawScene. Culling, on the
    // other hand, is set for every mesh, so nothing here depends on what the last draw left.
    void DrawMesh(const MeshDraw& d) {
        if (!d.mesh) return;
        const GpuMesh& gm = MeshFor(*d.mesh);
        if (gm.count == 0) return;
        const Material& m = *d.material;
        const int variant = VariantOf(m, gm);
        const MeshProgram& p = SelectMeshProgram(variant);
        const glm::mat3 basis(d.model);
        // Normals need the inverse transpose to stay at right angles to the surface under uneven
        // scaling: a scale of (2, 1, 1) turns into (0.5, 1, 1) for them. With rotation alone it
        // equals the basis itself.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(basis));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const glm::vec4 c = m.color();
        const glm::vec3 linear = ToLinear(glm::vec3(c));
        // Only the colour is squared. Alpha is a coverage and goes in unchanged.
        glUniform4f(p.color, linear.r, linear.g, linear.b, c.a);
        const glm::vec3 e = m.HasColor(Material::EMISSION_COLOR)
                                ? ToLinear(glm::vec3(m.GetColor(Material::EMISSION_COLOR)))
                                : glm::vec3(0.0f);
        glUniform3fv(p.emission, 1, glm::value_ptr(e));
        const glm::vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
        glUniform4f(p.texST, scale.x, scale.y, offset.x, offset.y);
        glUniform1f(p.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
        glUniform1f(p.rim, std::clamp(m.rim, 0.0f, 1.0f));
        if (variant & OUTLINE)
            for (auto [location, property] :
                 {std::pair{p.outline, Material::OUTLINE_COLOR}, std::pair{p.rimBand, Material::RIM_COLOR}}) {
                // The variant is chosen when either colour is visible, so the other may be missing
                // and is then sent as zero. Uniforms keep their values, so leaving it out would
                // give this mesh the band of the one drawn before.
                const glm::vec4 o = m.HasColor(property) ? m.GetColor(property) : glm::vec4(0.0f);
                const glm::vec3 ol = ToLinear(glm::vec3(o));
                glUniform4f(location, ol.r, ol.g, ol.b, std::clamp(o.a, 0.0f, 1.0f));
            }
        if (variant & TEXTURED) BindTexture(m.mainTexture().get());
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Outward faces turn clockwise on screen in this left-handed view; a mirroring
            // transform turns them back.
            glFrontFace(glm::determinant(basis) < 0.0f ? GL_CCW : GL_CW);
        }
        glBindVertexArray(gm.vao);
        glDrawElements(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
        _triangles += gm.count / 3;
    }

    // Returns the GL copy of a mesh, uploading it at first use or when its version has changed.
    // The reference stays good while other meshes are added, as an unordered_map does not move its
    // entries, but not past a Release of this one.
    const GpuMesh& MeshFor(const Mesh& mesh) {
        GpuMesh& gm = _meshes[mesh.Id()];
        if (gm.vao && gm.version == mesh.Version()) return gm;
        if (!gm.vao) {
            glGenVertexArrays(1, &gm.vao);
            glGenBuffers(1, &gm.vbo);
            glGenBuffers(1, &gm.ibo);
            glBindVertexArray(gm.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
            const GLsizei stride = sizeof(MeshVertex);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        } else {
            // The vertex array brings its index buffer along, but not the general array buffer
            // binding, so the vertex buffer is bound by hand. Otherwise the upload below would go
            // into whichever buffer was bound last.
            glBindVertexArray(gm.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // A mesh without indices ends up with 0 here, and DrawMesh then leaves it out.
        gm.count = GLsizei(mesh.indices.size());
        gm.version = mesh.Version();
        gm.flat = HasFlatTriangles(mesh);
        glBindVertexArray(0);
        return gm;
    }

    // Leaves the texture on unit 0, which both programs sample, and first brings the GL copy up to
    // date. Null binds the white texel. Besides binding it may therefore upload, and release the
    // texture's pixels.
    void BindTexture(const Texture* t) {
        glActiveTexture(GL_TEXTURE0);
        if (!t) {
            glBindTexture(GL_TEXTURE_2D, _white);
            return;
        }
        GpuTexture& gt = _textures[t->Id()];
        if (!gt.id) glGenTextures(1, &gt.id);
        glBindTexture(GL_TEXTURE_2D, gt.id);
        if (gt.version == t->Version()) return;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rectangles alone will do only when there is an earlier upload and the texture still
        // knows every change since then; in any other case the whole picture is sent.
        if (gt.version != 0 && t->ChangesKnownSince(gt.version)) {
            UpdateTextureRects(*t);
        } else {
            UploadWholeTexture(*t);
        }
        gt.version = t->Version();
        t->ReleasePixels();  // the driver holds its own copy now
    }

    // Sends only the rectangles written since the last upload into the texture bound now.
    static void UpdateTextureRects(const Texture& t) {
        const GLenum format = t.Format() == TextureFormat::A8 ? GL_RED : GL_RGBA;
        t.ForEachChange([&](const TextureRect& r, const uint8_t* texels, int rowLength) {
            // The rectangle's texels lie within longer rows, so GL has to be told how far apart
            // the rows are. This is global state: it goes back to 0 after the loop, or later
            // uploads would step through their tightly packed rows wrongly.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, format, GL_UNSIGNED_BYTE, texels);
        });
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The smaller levels again from the whole picture where it is held (see UploadMipChain).
        if (t.mipmaps && t.filter != TextureFilter::Nearest) {
            if (t.HoldsPixels())
                UploadMipChain(t);
            else
                glGenerateMipmap(GL_TEXTURE_2D);
        }
    }

    // The whole picture and its sampling state, into the texture bound now.
    static void UploadWholeTexture(const Texture& t) {
        if (t.Format() == TextureFormat::A8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.Width(), t.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         t.Pixels().data());
            // Coverage is stored in the red channel and read back as white with that value as
            // alpha, so the shader can treat it like any coloured texture.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.Pixels().data());
        }
        const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        const bool nearest = t.filter == TextureFilter::Nearest;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        if (t.mipmaps && !nearest) {
            UploadMipChain(t);
            // Bilinear within the nearest mip level: trilinear or anisotropic filtering would
            // cost a software rasteriser twice the sampling time or more for little to see.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        }
    }

    // The levels below the bound texture's first (see MipChain.h for why not glGenerateMipmap).
    static void UploadMipChain(const Texture& t) {
        const bool a8 = t.Format() == TextureFormat::A8;
        const std::vector<MipLevel> levels =
            MipChain(t.Pixels(), t.Width(), t.Height(), Texture::BytesPerPixel(t.Format()));
        // Level 0 is the picture itself and is not in the list, hence i + 1.
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), a8 ? GL_R8 : GL_RGBA8, levels[i].width,
                         levels[i].height, 0, a8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                         levels[i].pixels.data());
        // Tells GL where the chain ends. With three smaller levels the last is 3; the default
        // limit is far higher, and a chain that stopped before 1 x 1 would make the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
    }

    // Indexed by the variant's bits. Entries of unused variants stay empty, with id 0.
    MeshProgram _mesh[MESH_VARIANTS];
    MeshProgram* _currentMesh = nullptr;  // in use since the last program change
    uint64_t _viewSerial = 0;
    const SceneView* _view = nullptr;  // the view being drawn
    glm::mat4 _viewProj{1.0f};
    SpriteProgram _sprite;
    // 0 stands for no multisampling; it is never 1. EnsureSceneTarget may lower it to 0 for good.
    int _samples = 0;
    GLuint _white = 0;
    GLuint _dynVao = 0, _dynVbo = 0, _dynIbo = 0;
    GLuint _canvasVao = 0, _canvasVbo = 0, _canvasIbo = 0;
    GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;  // 0 with _direct: the window itself
    bool _direct = false;
    int _sceneW = 0, _sceneH = 0;
    // Where the draws go now: the play area's target at full resolution, or the scaled one.
    GLuint _drawFbo = 0;
    int _drawH = 0;
    float _drawScale = 1.0f;
    float _scale = 1.0f;  // of the scalable view (the main camera's)
    GLuint _scaledFbo = 0, _scaledColor = 0, _scaledDepth = 0;
    int _scaledW = 0, _scaledH = 0;
    PixelRect _scaledView;  // the part of the play area the scaled view covers
    bool _scaledPending = false;
    bool _scaledWarm = false;
    std::vector<WarmItem> _warmUp;
    uint64_t _framesBegun = 0;
    // The next item of _warmUp to draw. Items are not removed, so the warm-up is over when this
    // reaches the queue's size, and it resumes when PlanWarmUp adds more.
    size_t _warmUpNext = 0;
    GLuint _warmVao = 0, _warmVbo = 0, _warmIbo = 0;
    GLuint _warmTextures[4] = {};
    GLuint _offFbo = 0, _offColor = 0;
    int _targetW = 1, _targetH = 1;
    PixelRect _playArea;
    glm::vec4 _barColor{0.0f};
    bool _canvasUploaded = false;
    int _drawCalls = 0;
    int64_t _triangles = 0;
    // _queryRunning stays true after EndFrame, until BeginFrame has fetched the result; it means
    // that a query is open or its result not yet collected.
    bool _countFragments = false, _queryRunning = false;
    GLuint _fragmentQuery = 0;
    int64_t _shadedFragments = -1;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
};

// Needs a current OpenGL context. Returns null when Init fails, with the reason in `error` if the
// caller passed one.
std::unique_ptr<RenderDevice> CreateGlDevice(const RenderOptions& options, std::string* error) {
    auto device = std::make_unique<GlRenderDevice>();
    if (!device->Init(options, error)) return nullptr;
    return device;
}

}  // namespace engine::detail
