#pragma once
// Bonus levels: coin-frenzy levels, floor-is-lava levels and the double-fun draw that puts the
// frenzy coins on a lava level. Periods and chances come from the remote configuration; G is
// GameData::GamesInSession (levels won since the app started).

namespace game {

class BonusLevels {
public:
    /// Forces lava levels (debug options only).
    static inline bool overrideLava = false;
    /// The last draw, [0, 1]; 0 before the first.
    static inline float roll = 0.0f;
    /// A lava floor was placed; cleared before every restart and second chance.
    static inline bool LavaPlaced = false;

    /// G != 0 and G + 1 is a multiple of COIN_FRENZY_EVERY_X_LEVEL.
    static bool IsCoinFrenzy();
    /// overrideLava, or G != 0 and G + 1 is a multiple of FLOOR_IS_LAVA_EVERY_X_LEVEL.
    static bool IsLava();
    /// Frenzy and lava together, and roll <= DOUBLE_FUN_PROBABILITY.
    static bool DoubleFun();
    /// A new uniform draw for roll.
    static void Roll();

    /// Whether g + 1 is a multiple of period: 0 means never, a negative period acts as its
    /// absolute value.
    static bool IsMultiple(int g, int period);
};

}  // namespace game
