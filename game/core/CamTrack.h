#pragma once
// The camera rig: slides along world x with the bottle, never up, down or sideways. It aims at
// bottle x - offset.x, follows forward at once, glides back when more than 1 unit ahead, and
// stands still while the bottle is dead. Runs in the late update, after all other frame work.
// While it keeps up with the bottle the rig is drawn following the bottle's drawn pose (which
// trails the physics by up to a step, engine/render/DrawnPose.h); its transform does not.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

class CamTrack : public engine::Component {
public:
    /// The object followed (the bottle).
    engine::Ref<engine::GameObject> trackingObject;
    /// The screen shape (width, height) offset was chosen for.
    glm::vec2 sourceAspect{9.0f, 16.0f};
    /// Only x is used when following: the rig aims at tracked x - offset.x (world units).
    glm::vec3 offset{0.0f};
    /// Rescale offset for the real screen shape on the first frame.
    bool offsetByAspect = false;

    static CamTrack* Instance() { return _instance; }

    /// Jumps the rig to the tracked object's x (without the offset); y and z stay.
    void Place();
    /// One follow step of dt seconds (the late update calls it with the frame's duration).
    void Follow(float dt);
    /// The factor offset is multiplied by for a screen of the given size.
    static float AspectFactor(const glm::vec2& sourceAspect, float screenWidth, float screenHeight);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline CamTrack* _instance = nullptr;
};

}  // namespace game
