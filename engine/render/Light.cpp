/*
 * Keeps enabled lights in the render registry's list, from which Main takes the last entry.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

Light* Light::Main() {
    auto& lights = detail::RenderRegistry::Get().lights;
    return lights.empty() ? nullptr : lights.back();
}

glm::vec3 Light::Direction() const {
    return glm::normalize(transform().Forward());
}

void Light::OnEnable() {
    detail::RenderRegistry::Add(detail::RenderRegistry::Get().lights, this);
}
void Light::OnDisable() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().lights, this);
}
// Removal is repeated here so that the list does not keep a pointer to a light destroyed while
// still registered.
Light::~Light() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().lights, this);
}

}  // namespace engine
