#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

bool MeshRenderer::HasOwnMaterial() const {
    return sharedMaterial && sharedMaterial->InstanceOwner() == Id().Packed();
}

Material* MeshRenderer::material() {
    if (!HasOwnMaterial()) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
        sharedMaterial->SetInstanceOwner(Id().Packed());
    }
    return sharedMaterial.get();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    return mesh->LocalBounds().Transformed(transform().LocalToWorld());
}

}  // namespace engine
