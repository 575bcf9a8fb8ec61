#pragma once
// The pose of the daughter of the cartoon family in a themed room: each time the component is switched on,
// the animator gets the trigger named after the selected animation (its controller binds one clip to each).
// A value outside the list sets nothing.
//
// HF_LISA_ANIMATIONS is the list, one X(name) per value in the order of their numbers; it makes
// the enumeration, its names for templates and the trigger names, which the room generator reads
// to give every value a clip.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <span>
#include <string_view>

#define HF_LISA_ANIMATIONS(X) \
    X(hiphop)                 \
    X(rumba)                  \
    X(salsa)                  \
    X(exiting)                \
    X(shimmy)                 \
    X(Situps)

namespace engine {
class Animator;
}

namespace game {

class LisaAnimations : public engine::Component {
public:
#define HF_LISA_VALUE(name) name,
    enum class AnimationsLisa : int32_t { HF_LISA_ANIMATIONS(HF_LISA_VALUE) };
#undef HF_LISA_VALUE

    AnimationsLisa animationsLisa = AnimationsLisa(0);
    /// Empty: the animator of the figure's own object.
    engine::Ref<engine::Animator> m_animator;

    /// Every value's trigger name, in the order of the values.
    static std::span<const std::string_view> TriggerNames();
    /// The trigger of a value; empty outside the list.
    static std::string_view TriggerName(AnimationsLisa value);
    /// Names the values for templates (by name or number).
    static void RegisterNames();

    void OnEnable() override;
};

}  // namespace game
