#pragma once
// The camera switch: the standard camera, or the VIP camera (lower, closer) while the VIP mode is
// on. Exactly one of the two camera objects is active; ActiveCamera is its camera.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CamMode : public engine::Component {
public:
    engine::Ref<engine::GameObject> standardCamera;
    engine::Ref<engine::GameObject> vipCamera;

    /// The camera in use; other parts turn world positions into screen positions with it.
    static engine::Camera* ActiveCamera() { return _activeCamera.Get(); }

    /// The VIP camera's object active exactly when on, the standard one exactly when not.
    void UpdateMode(bool on);

    void Awake() override;
    void Start() override;

private:
    static inline engine::Ref<engine::Camera> _activeCamera;
    engine::Ref<engine::Camera> _vipCamera;
    engine::Ref<engine::Camera> _standardCamera;
};

}  // namespace game
