/*
 * Binds clip names to synthesis functions, seeds and loop flags in one constant table. The table
 * holds plain function pointers, so nothing is synthesised until a caller invokes make with an
 * Rng. Variation comes from that generator: jump_1 and jump_2 share JumpWhoosh and are told apart
 * by seeds 101 and 102. Changing a seed, or the order of draws inside a function, gives a
 * different clip under the same name.
 */
#include "tools/sfx/Recipe.h"

#include "tools/sfx/Sounds.h"

namespace sfx {
namespace {

// LOOP suits a function whose signal runs from its end back into its start, as DeskFan arranges
// through MakeLoop.
constexpr bool LOOP = true;
constexpr bool ONCE = false;

// One line per clip file. Variations of a sound are the same recipe with another seed.
constexpr Recipe RECIPES[] = {
    {"jump_1", JumpWhoosh, 101, ONCE},
    {"jump_2", JumpWhoosh, 102, ONCE},
    {"jump_3", JumpWhoosh, 103, ONCE},
    {"glass_break_1", GlassBreak, 201, ONCE},
    {"glass_break_2", GlassBreak, 202, ONCE},
    {"glass_break_3", GlassBreak, 203, ONCE},
    {"level_done", WinJingle, 301, ONCE},
    {"level_lose", LoseJingle, 302, ONCE},
    {"duck_1", DuckSqueak, 401, ONCE},
    {"duck_2", DuckSqueak, 402, ONCE},
    {"coin", CoinChime, 501, ONCE},
    {"light_on", LightSwitch, 601, ONCE},
    {"shelf_1", WoodenDoor, 701, ONCE},
    {"shelf_2", WoodenDoor, 704, ONCE},
    {"water_run", RunningWater, 801, ONCE},
    {"valve", Valve, 802, ONCE},
    {"toaster_pop", ToasterPop, 901, ONCE},
    {"toilet_flush", ToiletFlush, 1001, ONCE},
    {"skateboard_roll", SkateboardRoll, 1101, LOOP},
    {"shelf_slide", ShelfSlide, 1102, LOOP},
    {"bike_bell", BicycleBell, 1201, ONCE},
    {"bike_freewheel", BicycleFreewheel, 1202, LOOP},
    {"vacuum", VacuumCleaner, 1301, ONCE},
    {"tyre_1", TyreBounce, 1401, ONCE},
    {"tyre_2", TyreBounce, 1402, ONCE},
    {"sand_drop", SandPour, 1501, ONCE},
    {"anvil", Anvil, 1601, ONCE},
    {"box", CardboardBox, 1701, ONCE},
    {"creak", DoorCreak, 1801, ONCE},
    {"chopper", Helicopter, 1901, ONCE},
    {"sport_bike", Motorbike, 2001, ONCE},
    {"car", Car, 2101, ONCE},
    {"plastic_drop_1", PlasticDrop, 2201, ONCE},
    {"plastic_drop_2", PlasticDrop, 2202, ONCE},
    {"deflate", Deflate, 2301, ONCE},
    {"treadmill", Treadmill, 2401, LOOP},
    {"microwave", Microwave, 2501, ONCE},
    {"washing_machine", WashingMachine, 2601, LOOP},
    {"fan", DeskFan, 2701, LOOP},
    {"knock_wood_1", WoodKnock, 2801, ONCE},
    {"knock_wood_2", WoodKnock, 2802, ONCE},
    {"metal_clang", MetalClang, 2803, ONCE},
    {"glass_clink", GlassClink, 2804, ONCE},
    {"soft_thump", SoftThump, 2805, ONCE},
    {"Loudspeaker_Chiptune", ChiptuneTune, 2901, ONCE},
    {"Loudspeaker_Funk", FunkTune, 2902, ONCE},
    {"Loudspeaker_Disco", DiscoTune, 2903, ONCE},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count to update, and it stays
// valid for the whole run because the table has static storage.
std::span<const Recipe> AllRecipes() {
    return RECIPES;
}

}  // namespace sfx
