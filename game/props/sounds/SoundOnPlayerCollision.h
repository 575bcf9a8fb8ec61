#pragma once
// On the bottle: plays the sound of each sound-tagged thing it touches (solid or trigger), once
// per thing until the bottle leaves the view or the component is switched off. So every prop
// the bottle hits sounds of its material, once per level.

#include "engine/core/Component.h"

#include <cstdint>
#include <set>

namespace game {

class SoundOnPlayerCollision : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnBecameInvisible() override;
    void OnDisable() override;

private:
    void Voice(engine::GameObject& other);
    std::set<uint64_t> _alreadyPlayedSoundOnPlayer;  // ids of Sounds components
};

}  // namespace game
