#pragma once
// A sound played not positioned each time the bottle passes through the object's trigger.

#include "engine/core/Component.h"

#include <string>

namespace game {

class ActivateSound : public engine::Component {
public:
    std::string soundOnTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
