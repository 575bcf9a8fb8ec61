/*
 * Sets the animator trigger that belongs to the selected enum value each time the component is
 * enabled. NAMES is expanded from HF_MARGE_ANIMATIONS, and both TriggerName and RegisterNames take
 * the position in it as the number of the value.
 */
#include "game/props/reacting/MargeAnimations.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {
// Turns a list entry into its own spelling as a string, so renaming an entry also renames the
// trigger.
#define HF_MARGE_NAME(name) #name,
constexpr std::string_view NAMES[] = {HF_MARGE_ANIMATIONS(HF_MARGE_NAME)};
#undef HF_MARGE_NAME
}  // namespace

std::span<const std::string_view> MargeAnimations::TriggerNames() {
    return NAMES;
}

std::string_view MargeAnimations::TriggerName(AnimationsMarge value) {
    // Signed, so that a negative value fails the lower check instead of becoming a huge index.
    const auto i = static_cast<int64_t>(value);
    return i >= 0 && i < int64_t(std::size(NAMES)) ? NAMES[size_t(i)] : std::string_view{};
}

void MargeAnimations::RegisterNames() {
    // Each name is paired with its index, 0 for the first, so this holds only while the
    // enumeration counts up from 0 in list order.
    std::vector<std::pair<std::string, int64_t>> entries;
    for (size_t i = 0; i < std::size(NAMES); ++i) entries.emplace_back(std::string(NAMES[i]), int64_t(i));
    engine::RegisterEnum<AnimationsMarge>(std::move(entries));
}

void MargeAnimations::OnEnable() {
    const std::string_view trigger = TriggerName(animationsMarge);
    // Without a reference the figure's own animator plays (a figure copied into a room keeps it).
    engine::Animator* animator =
        m_animator ? m_animator.Get() : gameObject().GetComponent<engine::Animator>();
    if (!trigger.empty() && animator) animator->SetTrigger(trigger);
}

}  // namespace game
