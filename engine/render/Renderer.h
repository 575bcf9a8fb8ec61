#pragma once
// The base of everything that draws in 3D: mesh renderers, particle systems and trails.
//
// Each frame the render system tests every enabled renderer's world bounds against every enabled
// camera that draws its layer. When a renderer turns visible to at least one camera, or no longer
// visible to any, the object's enabled components get OnBecameVisible / OnBecameInvisible (in
// the render phase of the frame, with either backend). A visible renderer that is disabled,
// deactivated or destroyed turns invisible at once.

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <cstddef>

namespace engine {

enum class RendererKind { Mesh, Particles, Trail };

class Renderer : public Component {
public:
    ~Renderer() override;

    RendererKind Kind() const { return _kind; }
    /// Seen by at least one camera in the last render pass.
    bool isVisible() const { return _visible; }
    /// World-space box around what this renderer draws; empty when it draws nothing.
    virtual Bounds WorldBounds() const = 0;

    /// Transparent things with a higher order draw later (on top); ties go far to near.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Render system only: records a change of visibility and tells the object's components.
    void SetVisible(bool visible);

protected:
    explicit Renderer(RendererKind kind) : _kind(kind) {}

private:
    RendererKind _kind;
    bool _visible = false;
};

}  // namespace engine
