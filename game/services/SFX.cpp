#include "game/services/SFX.h"

#include "engine/audio/AudioManager.h"

#include <array>

namespace game {

namespace {
void PlayOnce(std::string_view sound) {
    if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->Play(sound);
}
}  // namespace

void SFX::Jump() { PlayOnce("Jump"); }
void SFX::GlassBreak() { PlayOnce("SFX_GlassBreak"); }
void SFX::LevelDone() { PlayOnce("LevelDone"); }
void SFX::LevelLose() { PlayOnce("LevelLose"); }
void SFX::Duck() { PlayOnce("Duck"); }
void SFX::CollectCoin() { PlayOnce("Coin"); }
void SFX::LightOn() { PlayOnce("LightOn"); }
void SFX::Shelf_2() { PlayOnce("Shelf_02"); }
void SFX::Water() { PlayOnce("water"); }
void SFX::Valve() { PlayOnce("valve"); }
void SFX::Toaster() { PlayOnce("Toaster"); }
void SFX::Toilet() { PlayOnce("Toilet"); }
void SFX::Skate() { PlayOnce("Skateboard"); }
void SFX::Cupboard() { PlayOnce("Cupboard"); }
void SFX::Bike() { PlayOnce("Bell"); }
void SFX::Vacuum() { PlayOnce("Vacuum"); }
void SFX::Tire() { PlayOnce("Tire"); }
void SFX::Ball() { PlayOnce("Tire"); }
void SFX::Flamingo() { PlayOnce("Duck"); }
void SFX::SandDrop() { PlayOnce("sandDrop"); }
void SFX::Anvil() { PlayOnce("Anvil"); }
void SFX::Box() { PlayOnce("Box"); }
void SFX::Creack() { PlayOnce("Creack"); }
void SFX::Chopper() { PlayOnce("Chopper"); }
void SFX::SportBike() { PlayOnce("SportBike"); }
void SFX::Car() { PlayOnce("Car"); }
void SFX::PlasticDrop() { PlayOnce("plasticDrop"); }

std::span<const SFX::Cue> SFX::Cues() {
    static const std::array<Cue, 27> cues = {{
        {"Jump", "Jump", &SFX::Jump},
        {"GlassBreak", "SFX_GlassBreak", &SFX::GlassBreak},
        {"LevelDone", "LevelDone", &SFX::LevelDone},
        {"LevelLose", "LevelLose", &SFX::LevelLose},
        {"Duck", "Duck", &SFX::Duck},
        {"CollectCoin", "Coin", &SFX::CollectCoin},
        {"LightOn", "LightOn", &SFX::LightOn},
        {"Shelf_2", "Shelf_02", &SFX::Shelf_2},
        {"Water", "water", &SFX::Water},
        {"Valve", "valve", &SFX::Valve},
        {"Toaster", "Toaster", &SFX::Toaster},
        {"Toilet", "Toilet", &SFX::Toilet},
        {"Skate", "Skateboard", &SFX::Skate},
        {"Cupboard", "Cupboard", &SFX::Cupboard},
        {"Bike", "Bell", &SFX::Bike},
        {"Vacuum", "Vacuum", &SFX::Vacuum},
        {"Tire", "Tire", &SFX::Tire},
        {"Ball", "Tire", &SFX::Ball},
        {"Flamingo", "Duck", &SFX::Flamingo},
        {"SandDrop", "sandDrop", &SFX::SandDrop},
        {"Anvil", "Anvil", &SFX::Anvil},
        {"Box", "Box", &SFX::Box},
        {"Creack", "Creack", &SFX::Creack},
        {"Chopper", "Chopper", &SFX::Chopper},
        {"SportBike", "SportBike", &SFX::SportBike},
        {"Car", "Car", &SFX::Car},
        {"PlasticDrop", "plasticDrop", &SFX::PlasticDrop},
    }};
    return cues;
}

}  // namespace game
