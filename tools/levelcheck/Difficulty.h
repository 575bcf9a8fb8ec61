#pragma once
// How hard a level is for a person, measured by playing it: a kick from rest always flies the same
// way, so what asks for skill is the timing of each second tap in the air. For every second tap of
// the level's winning route the measure finds the window of tap times around it that still wins
// the whole level (a wide window is easy); the level's score adds the precision those windows ask
// for to a little for its length.

#include "game/bot/AutoPlayer.h"
#include "game/data/RoomType.h"
#include "tools/levelcheck/LevelSpec.h"

#include <string>
#include <vector>

namespace levelcheck {

class LevelRunner;

struct TapWindow {
    int kick = 0;          // the kick's index in the route
    float planned = 0.0f;  // seconds after the kick, as the route has it
    float earliest = 0.0f;
    float latest = 0.0f;
    float Width() const { return latest - earliest; }
};

struct LevelDifficulty {
    int progressLevel = 0;
    std::string name;
    game::RoomType type = game::RoomType::Undefined;
    bool won = false;
    int kicks = 0;
    int secondTaps = 0;
    int taps = 0;  // every tap of the winning play: kicks from rest and taps in the air
    float seconds = 0.0f;
    std::vector<TapWindow> windows;
    double score = 0.0;
};

struct DifficultyOptions {
    /// The step by which tap times move away from the route's, seconds.
    float step = 0.02f;
    /// How far from the route's time a window is looked for, seconds.
    float reach = 0.3f;
};

/// The score of a level: 0.08 per kick, plus for each second tap 0.1 / its window's width in
/// seconds, at most 4 (a window of 0.1 s counts 1, of 0.025 s or less 4).
double DifficultyScore(int kicks, const std::vector<TapWindow>& windows);

/// Plays the level with its stored route, then with each second tap moved earlier and later
/// step by step until the level is lost.
LevelDifficulty MeasureDifficulty(LevelRunner& runner, const LevelSpec& level, int progressLevel,
                                  const game::AutoPlayer::Routes& stored,
                                  const DifficultyOptions& options = {});

/// The figures as JSON (one object per level) and as an SVG plot of score against progress level,
/// each level a dot in its room type's colour, the levels of one room type in a row joined.
std::string DifficultyJson(const std::vector<LevelDifficulty>& levels);
std::string DifficultySvg(const std::vector<LevelDifficulty>& levels);

}  // namespace levelcheck
