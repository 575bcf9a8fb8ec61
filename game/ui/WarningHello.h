#pragma once
// The consent warning banner: shown on top of the game while a consent is refused; a tap reopens
// the consent screen.

#include "engine/core/Component.h"

namespace game {

class WarningHello : public engine::Component {
public:
    /// The banner of the scene; nullptr while none exists.
    static WarningHello* Instance() { return _instance; }
    void Show() {}
    void Hide() {}

private:
    static inline WarningHello* _instance = nullptr;
};

}  // namespace game
