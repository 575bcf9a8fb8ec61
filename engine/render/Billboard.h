#pragma once
// Turns its object to face the main camera every frame, just before drawing (signs, glows,
// sprites on quads). A quad from MeshFactory::Quad faces the camera after this.

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class BillboardMode {
    FaceCamera,  // the same rotation as the camera
    Upright,     // turns about the world y axis only
};

class Billboard : public Component {
public:
    BillboardMode mode = BillboardMode::FaceCamera;

    /// Render system only: faces the given camera rotation.
    void Face(const glm::quat& cameraRotation);

    void OnEnable() override;
    void OnDisable() override;
    ~Billboard() override;
};

}  // namespace engine
