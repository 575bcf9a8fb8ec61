/*
 * One macro list yields the table of trigger names, and an enum value is used as an index into it.
 * OnEnable looks up the chosen name and sends it to the animator, so each switching on starts the
 * animation again.
 */
#include "game/props/reacting/HomerAnimations.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {
// Each list entry becomes a quoted string with a comma, so the table keeps the list's order.
#define HF_HOMER_NAME(name) #name,
constexpr std::string_view NAMES[] = {HF_HOMER_ANIMATIONS(HF_HOMER_NAME)};
#undef HF_HOMER_NAME
}  // namespace

std::span<const std::string_view> HomerAnimations::TriggerNames() {
    return NAMES;
}

std::string_view HomerAnimations::TriggerName(AnimationsHomer value) {
    const auto i = static_cast<int64_t>(value);
    // A value outside the table gives an empty name, which OnEnable takes as nothing to play.
    return i >= 0 && i < int64_t(std::size(NAMES)) ? NAMES[size_t(i)] : std::string_view{};
}

void HomerAnimations::RegisterNames() {
    std::vector<std::pair<std::string, int64_t>> entries;
    // Each name is registered with its index, the same numbering TriggerName reads by.
    for (size_t i = 0; i < std::size(NAMES); ++i) entries.emplace_back(std::string(NAMES[i]), int64_t(i));
    engine::RegisterEnum<AnimationsHomer>(std::move(entries));
}

void HomerAnimations::OnEnable() {
    const std::string_view trigger = TriggerName(animationsHomer);
    // Without a reference the figure's own animator plays (a figure copied into a room keeps it).
    engine::Animator* animator =
        m_animator ? m_animator.Get() : gameObject().GetComponent<engine::Animator>();
    if (!trigger.empty() && animator) animator->SetTrigger(trigger);
}

}  // namespace game
