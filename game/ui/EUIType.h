#pragma once
// Every full-screen panel of the game has one identifier; the screen table of the game scene maps
// each to the template of its screen.

#include "game/data/EnumTable.h"

#include <cstdint>

namespace game {

enum class EUIType : int32_t {
    MainMenuScreen = 0,
    LevelDoneScreen = 1,
    GamePlayHUD = 2,  // the HUD has its own template and is never stacked
    GdprScreen = 3,
    SecondChanceScreen = 4,
    ShopScreen = 5,
    Reserved6 = 6,
    WaitingScreen = 7,  // only through UIController::ShowTransit, outside the stack
    RateUsScreen = 8,
    MapScreen = 9,
    ExitScreen = 10,
    PauseScreen = 11,
    LevelFailScreen = 12,
};

inline constexpr EnumTable<EUIType, 13> UI_TYPES{{{
    {"MainMenuScreen", EUIType::MainMenuScreen},
    {"LevelDoneScreen", EUIType::LevelDoneScreen},
    {"GamePlayHUD", EUIType::GamePlayHUD},
    {"GdprScreen", EUIType::GdprScreen},
    {"SecondChanceScreen", EUIType::SecondChanceScreen},
    {"ShopScreen", EUIType::ShopScreen},
    {"Reserved6", EUIType::Reserved6},
    {"WaitingScreen", EUIType::WaitingScreen},
    {"RateUsScreen", EUIType::RateUsScreen},
    {"MapScreen", EUIType::MapScreen},
    {"ExitScreen", EUIType::ExitScreen},
    {"PauseScreen", EUIType::PauseScreen},
    {"LevelFailScreen", EUIType::LevelFailScreen},
}}};

}  // namespace game
