/*
 * Picks the main camera from the enabled ones and converts between world space and screen pixels.
 * The conversions share pixelRect, the clamped field of view and a view frame without scale, so
 * they have to change together for picking to match the picture. Screen y runs downwards, and the
 * z of a screen point is depth along the camera's forward axis.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// The highest depth wins, and among equals the camera enabled last. Returns nullptr when no camera
// other than previews is enabled.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : detail::RenderRegistry::Get().cameras) {
        if (c->preview) continue;
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->_enableOrder > best->_enableOrder))
            best = c;
    }
    return best;
}

uint32_t Camera::EffectiveMask() const {
    // A preview camera sees only the UI layer; other cameras leave it out even if their
    // cullingMask includes it.
    return preview ? Layers::Bit(Layers::UI) : (cullingMask & ~Layers::Bit(Layers::UI));
}

PixelRect Camera::pixelRect() const {
    if (preview) return _previewRect;
    return {0, 0, float(Screen::Width()), float(Screen::Height())};
}

float Camera::Aspect() const {
    const PixelRect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's frame without scale: x right, y up, z into the picture.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    // Near is kept above 0 and far above near, since the projection divides by their difference.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const PixelRect r = pixelRect();
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(Aspect()) * view;
    // Avoids dividing by 0 for points in the camera's own plane. Points behind the camera still
    // give a result, so callers must check for a negative z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // The y term is flipped: ndc.y = 1 lands on the top edge, r.y.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (0.5f - ndc.y * 0.5f) * r.height, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    // The ray's direction has a forward component of 1 / |d| per unit: scale to reach depth z.
    const glm::vec3 forward = transform().Forward();
    const float along = glm::dot(ray.direction, forward);
    // Dividing by the forward part turns depth into distance: with along = 0.5, depth 10 lies 20
    // units along the ray.
    return ray.origin + ray.direction * (screen.z / (along > 1e-6f ? along : 1e-6f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const PixelRect r = pixelRect();
    const glm::vec2 ndc((screen.x - r.x) / r.width * 2.0f - 1.0f, 1.0f - (screen.y - r.y) / r.height * 2.0f);
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // A point on the plane one unit ahead, where tanHalf is half the picture's height: 1 for a 90
    // degree view.
    const glm::vec3 local(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f);
    const Transform& t = transform();
    return {t.Position(), glm::normalize(t.Rotation() * local)};
}

void Camera::OnEnable() {
    auto& reg = detail::RenderRegistry::Get();
    // Counts up on each enabling, so a camera that is enabled again becomes the newest among those
    // of equal depth.
    _enableOrder = ++reg.enableCounter;
    detail::RenderRegistry::Add(reg.cameras, this);
}

void Camera::OnDisable() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().cameras, this);
}

Camera::~Camera() {
    // Keeps the registry from holding a pointer to a destroyed camera.
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().cameras, this);
}

}  // namespace engine
