#pragma once
// Registers a screen class for templates together with the fields every screen has:
//   RegisterScreen<UIRateUs>("UIRateUs").Field("btnOk", &UIRateUs::btnOk);
// Screen fields in templates: "screenType" (EUIType name), "rootView" (object path),
// "animatorUI" (path of the object with the Animator), "defaultFocus" (path of the control the
// keyboard focus starts on).

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace game {

template <typename T>
engine::ComponentTypeBuilder<T> RegisterScreen(std::string name) {
    static_assert(std::is_base_of_v<UIScreen, T>);
    auto builder = engine::ComponentRegistry::Get().Register<T>(std::move(name));
    builder.Field("screenType", static_cast<EUIType T::*>(&UIScreen::screenType))
        .Field("rootView", static_cast<engine::Ref<engine::GameObject> T::*>(&UIScreen::rootView))
        .Field("animatorUI", static_cast<engine::Ref<engine::Animator> T::*>(&UIScreen::animatorUI))
        .Field("defaultFocus",
               static_cast<engine::Ref<engine::ui::Selectable> T::*>(&UIScreen::defaultFocus));
    return builder;
}

/// The screen manager, the screen table, the waiting overlay, the safe-area fitter, the localised
/// text, the tutorial overlay and the house-ad overlay.
void RegisterScreenManagerComponents();

}  // namespace game
