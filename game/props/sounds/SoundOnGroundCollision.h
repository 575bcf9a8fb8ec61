#pragma once
// On a floor: plays the sound of whatever loose, visible thing lands on it (its Sounds tag), once
// per thing until the floor leaves the view or is switched off. While the bottle hops by itself
// (before the first tap) floors are silent.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <set>

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class SoundOnGroundCollision : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnBecameInvisible() override;
    void OnDisable() override;

    /// Whether that Sounds component has already sounded on this floor.
    bool HasPlayed(const engine::Object& sounds) const {
        return _alreadyPlayedSoundOnFloor.count(sounds.Id().Packed()) > 0;
    }

private:
    std::set<uint64_t> _alreadyPlayedSoundOnFloor;  // ids of Sounds components
    engine::Ref<engine::Rigidbody> _rb;             // the last contact's, for the debugger
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace game
