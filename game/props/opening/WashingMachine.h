#pragma once
// A washing machine that starts at the bottle's first touch: the washing shows behind its door and
// it churns, until it leaves every camera's view or is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class WashingMachine : public engine::Component {
public:
    engine::Ref<engine::GameObject> washingInsert;
    bool isPlayed = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;
    void OnBecameInvisible() override;
};

}  // namespace game
