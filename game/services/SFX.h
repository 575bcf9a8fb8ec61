#pragma once
// The gameplay sound cues: one operation per cue, each playing its sound name once, not
// positioned, at full volume. Several cues share a name (Ball and Tire both play "Tire").
// A missing audio manager or sound name plays nothing; callers never check.

#include <span>
#include <string_view>

namespace game {

class SFX {
public:
    static void Jump();
    static void GlassBreak();
    static void LevelDone();
    static void LevelLose();
    static void Duck();
    static void CollectCoin();
    static void LightOn();
    static void Shelf_2();
    static void Water();
    static void Valve();
    static void Toaster();
    static void Toilet();
    static void Skate();
    static void Cupboard();
    static void Bike();
    static void Vacuum();
    static void Tire();
    static void Ball();
    static void Flamingo();
    static void SandDrop();
    static void Anvil();
    static void Box();
    static void Creack();
    static void Chopper();
    static void SportBike();
    static void Car();
    static void PlasticDrop();

    struct Cue {
        std::string_view cue;
        std::string_view sound;
        void (*play)();
    };
    /// Every cue with its sound name, in one table (tests and tools read it).
    static std::span<const Cue> Cues();
};

}  // namespace game
