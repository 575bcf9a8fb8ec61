#pragma once
// Every full-screen panel of the game has one identifier; the screen table of the game scene maps
// each to the template of its screen.
//
// HF_UI_TYPES is the one list of screen types: the enumeration and its names (templates, the
// screen table, --open-screen, logs and tests) are both made from it, so a new screen type is
// one row. A row is X(name, value); values are stored in templates by name only, but keep them.

#include "game/data/EnumTable.h"

#include <cstdint>

#define HF_UI_TYPES(X)                                                                  \
    X(MainMenuScreen, 0)                                                                \
    X(LevelDoneScreen, 1)                                                               \
    X(GamePlayHUD, 2) /* the HUD has its own template and is never stacked */           \
    X(GdprScreen, 3)                                                                    \
    X(SecondChanceScreen, 4)                                                            \
    X(ShopScreen, 5)                                                                    \
    X(Reserved6, 6)                                                                     \
    X(WaitingScreen, 7) /* only through UIController::ShowTransit, outside the stack */ \
    X(RateUsScreen, 8)                                                                  \
    X(MapScreen, 9)                                                                     \
    X(ExitScreen, 10)                                                                   \
    X(PauseScreen, 11)                                                                  \
    X(LevelFailScreen, 12)                                                              \
    X(OptionsScreen, 13) /* the settings page of the main menu's settings panel */

namespace game {

#define HF_UI_TYPE_VALUE(name, value) name = value,
enum class EUIType : int32_t { HF_UI_TYPES(HF_UI_TYPE_VALUE) };
#undef HF_UI_TYPE_VALUE

#define HF_UI_TYPE_ONE(name, value) +1
#define HF_UI_TYPE_ROW(name, value) {#name, EUIType::name},
inline constexpr EnumTable<EUIType, 0 HF_UI_TYPES(HF_UI_TYPE_ONE)> UI_TYPES{{{HF_UI_TYPES(HF_UI_TYPE_ROW)}}};
#undef HF_UI_TYPE_ONE
#undef HF_UI_TYPE_ROW

}  // namespace game
