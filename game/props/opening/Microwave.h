#pragma once
// A microwave that lights up and hums at the bottle's first touch only; its light goes off when
// that touch ends (or the prop is switched off), and later touches leave it dark.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class Microwave : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> microwaveMesh;  ///< the window that lights up
    std::shared_ptr<engine::Material> microwaveOffMat;
    std::shared_ptr<engine::Material> microwaveOnMat;
    bool isPlayed = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    void Show(const std::shared_ptr<engine::Material>& material);
};

}  // namespace game
