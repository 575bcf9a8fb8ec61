#pragma once
// How much of the level's length the bottle has covered, for the HUD and the analytics.

namespace game {

class LevelsControl;

class ProgressChecker {
public:
    /// The progress level when the level started.
    int CurrentLevel = 0;
    /// Share of the level covered, [0, 1].
    float CurrentProgressNormalized = 0.0f;
    /// World units along x from the first room's spawn point to the end of the last room before
    /// the finish room; 0 when the level has fewer than three rooms.
    float DistanceRequired = 0.0f;

    /// At level start: reads the progress level and the built level's length, progress 0.
    void Init(const LevelsControl* levels);
    /// CurrentProgressNormalized = distanceNow / DistanceRequired, clamped to [0, 1] (0 for a
    /// level without length).
    void UpdateProgress(float distanceNow);
};

}  // namespace game
