#pragma once
// Registers the render module's components and their template fields:
// MeshRenderer, Camera, Light, BlobShadow, Billboard, ParticleSystem, TrailRenderer, Animator.

namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
