#pragma once
// A loudspeaker: the bottle's hit makes it pump ("Loudspeaker") and asks the session for a
// loudspeaker clip; while a clip plays the session keeps every loudspeaker and duck quiet, but the
// speaker still pumps. A self-hopping bottle sets it off only once in its life.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class Sounder : public engine::Component {
public:
    engine::Ref<engine::Animator> thisAnimator;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool _played = false;
};

}  // namespace game
