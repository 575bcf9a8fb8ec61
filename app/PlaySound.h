#pragma once
// --play-sound NAME: the sound to play for a name given on the command line.

#include <string>
#include <string_view>

namespace engine {
class SoundBank;
}

namespace app {

/// A sound name of the bank stays as it is; otherwise a cue of the game (game::SFX, such as
/// "CollectCoin") gives its sound ("Coin"). Any other name comes back unchanged, for the player
/// to report as missing.
std::string PlaySoundName(std::string_view name, const engine::SoundBank& bank);

}  // namespace app
