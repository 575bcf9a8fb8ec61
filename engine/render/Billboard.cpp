/*
 * Gives the object the camera's rotation, or only its heading about world y, and keeps the
 * component listed in the render registry while it is enabled.
 */
#include "engine/render/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

#include <cmath>

namespace engine {

void Billboard::Face(const glm::quat& cameraRotation) {
    if (mode == BillboardMode::FaceCamera) {
        transform().SetRotation(cameraRotation);
        return;
    }
    const glm::vec3 f = cameraRotation * glm::vec3(0, 0, 1);
    // Dropping f.y ignores the camera's pitch: a camera looking along +x gives atan2(1, 0), a turn
    // of 90 degrees.
    const float yaw = std::atan2(f.x, f.z);
    transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void Billboard::OnEnable() {
    detail::RenderRegistry::Add(detail::RenderRegistry::Get().billboards, this);
}
void Billboard::OnDisable() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().billboards, this);
}
Billboard::~Billboard() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().billboards, this);
}

}  // namespace engine
