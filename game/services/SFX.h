#pragma once
// The gameplay sound cues: one operation per cue, each playing its sound name once, not
// positioned, at full volume. Several cues share a name (Ball and Tire both play "Tire").
// A missing audio manager or sound name plays nothing; callers never check.
//
// HF_SFX_CUES is the cue table, one row X(cue, "sound name") per cue: it makes the operation
// SFX::cue() and the cue's entry of Cues(), which the tests, --play-sound and the sound bank
// check read. A new cue is one row.

#include <span>
#include <string_view>

#define HF_SFX_CUES(X)              \
    X(Jump, "Jump")                 \
    X(GlassBreak, "SFX_GlassBreak") \
    X(LevelDone, "LevelDone")       \
    X(LevelLose, "LevelLose")       \
    X(Duck, "Duck")                 \
    X(CollectCoin, "Coin")          \
    X(LightOn, "LightOn")           \
    X(Shelf_2, "Shelf_02")          \
    X(Water, "water")               \
    X(Valve, "valve")               \
    X(Toaster, "Toaster")           \
    X(Toilet, "Toilet")             \
    X(Skate, "Skateboard")          \
    X(Cupboard, "Cupboard")         \
    X(Bike, "Bell")                 \
    X(Vacuum, "Vacuum")             \
    X(Tire, "Tire")                 \
    X(Ball, "Tire")                 \
    X(Flamingo, "Duck")             \
    X(SandDrop, "sandDrop")         \
    X(Anvil, "Anvil")               \
    X(Box, "Box")                   \
    X(Creack, "Creack")             \
    X(Chopper, "Chopper")           \
    X(SportBike, "SportBike")       \
    X(Car, "Car")                   \
    X(PlasticDrop, "plasticDrop")

namespace game {

class SFX {
public:
#define HF_SFX_OPERATION(cue, sound) \
    static void cue() {              \
        PlayOnce(sound);             \
    }
    HF_SFX_CUES(HF_SFX_OPERATION)
#undef HF_SFX_OPERATION

    struct Cue {
        std::string_view cue;
        std::string_view sound;
        void (*play)();
    };
    /// Every cue with its sound name, in the table's order.
    static std::span<const Cue> Cues();
    /// The cue of that name (exact, case-sensitive), or nullptr.
    static const Cue* FindCue(std::string_view cue);

private:
    static void PlayOnce(std::string_view sound);
};

}  // namespace game
