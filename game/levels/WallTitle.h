#pragma once
// The level's title on the wall: shown (its tween rewound) on every build, animated away when
// play starts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TweenAnimation;
}

namespace game {

class WallTitle : public engine::Component {
public:
    /// The tween that takes the title away; may be empty.
    engine::Ref<engine::TweenAnimation> thisAnimation;

    static WallTitle* Instance() { return _instance; }

    /// Rewinds the tween: the title stands on the wall again.
    void Show();
    /// Restarts the tween from its start: the title animates away.
    void Hide();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline WallTitle* _instance = nullptr;
};

}  // namespace game
