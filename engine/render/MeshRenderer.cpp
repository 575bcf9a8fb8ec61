/*
 * Hands out a per-renderer material copy on demand and caches the world bounds until the pose or
 * mesh changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

bool MeshRenderer::HasOwnMaterial() const {
    return sharedMaterial && sharedMaterial->InstanceOwner() == Id().Packed();
}

Material* MeshRenderer::material() {
    if (!HasOwnMaterial()) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
        // Without this mark HasOwnMaterial would stay false and every call would clone again.
        sharedMaterial->SetInstanceOwner(Id().Packed());
    }
    return sharedMaterial.get();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    const uint64_t poseVersion = transform().Version();
    // The id is compared as well as the version because two meshes can share a version number.
    if (!_boundsKept || _boundsTransformVersion != poseVersion || _boundsMeshId != mesh->Id() ||
        _boundsMeshVersion != mesh->Version()) {
        _worldBounds = mesh->LocalBounds().Transformed(transform().LocalToWorld());
        _boundsTransformVersion = poseVersion;
        _boundsMeshId = mesh->Id();
        _boundsMeshVersion = mesh->Version();
        _boundsKept = true;
    }
    return _worldBounds;
}

}  // namespace engine
