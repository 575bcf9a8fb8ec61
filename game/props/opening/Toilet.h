#pragma once
// A toilet that flushes when the bottle lands on it (through the self-jump gate).

#include "engine/core/Component.h"

namespace game {

class Toilet : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool _played = false;
};

}  // namespace game
