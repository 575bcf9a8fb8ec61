#pragma once
// Draws a mesh with a material at its object's transform.
//
// `sharedMaterial` is the material the renderer was given (a template's material is shared by
// all copies). `material()` returns the renderer's own copy, made from the shared one on first
// use; from then on sharedMaterial is that copy too. Assigning sharedMaterial (several renderers may
// share what is assigned) replaces the copy.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;

    /// This renderer's own material (see above); a plain Lit material when none was given.
    Material* material();
    /// Whether material() has already made this renderer's own copy.
    bool HasOwnMaterial() const;

    /// Kept from the last call while the transform's pose and the mesh are unchanged: visibility
    /// asks every renderer every frame, and most of them never move.
    Bounds WorldBounds() const override;

private:
    mutable Bounds _worldBounds;
    mutable uint64_t _boundsTransformVersion = 0, _boundsMeshId = 0, _boundsMeshVersion = 0;
    mutable bool _boundsKept = false;
};

}  // namespace engine
