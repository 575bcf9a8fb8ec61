#pragma once
// The recipe functions, grouped by family. Each makes one mono clip at RATE from its random
// stream alone, so a seed always gives the same clip.

#include "tools/sfx/SignalOps.h"

namespace sfx {

class Rng;

// Hits and breakage (SoundsHits.cpp).
Signal GlassBreak(Rng& rng);
Signal TyreBounce(Rng& rng);
Signal PlasticDrop(Rng& rng);
Signal CardboardBox(Rng& rng);
Signal Anvil(Rng& rng);
Signal WoodKnock(Rng& rng);
Signal MetalClang(Rng& rng);
Signal GlassClink(Rng& rng);
Signal SoftThump(Rng& rng);
Signal LightSwitch(Rng& rng);
Signal WoodenDoor(Rng& rng);
Signal ToasterPop(Rng& rng);

// Air, water and sand (SoundsFlow.cpp).
Signal JumpWhoosh(Rng& rng);
Signal Deflate(Rng& rng);
Signal RunningWater(Rng& rng);
Signal Valve(Rng& rng);
Signal ToiletFlush(Rng& rng);
Signal SandPour(Rng& rng);
Signal DeskFan(Rng& rng);

// Machines and vehicles (SoundsMachines.cpp).
Signal VacuumCleaner(Rng& rng);
Signal Treadmill(Rng& rng);
Signal Microwave(Rng& rng);
Signal WashingMachine(Rng& rng);
Signal SkateboardRoll(Rng& rng);
Signal ShelfSlide(Rng& rng);
Signal BicycleFreewheel(Rng& rng);
Signal BicycleBell(Rng& rng);
Signal Motorbike(Rng& rng);
Signal Car(Rng& rng);
Signal Helicopter(Rng& rng);
Signal DoorCreak(Rng& rng);

// Music and voices (SoundsMusic.cpp).
Signal CoinChime(Rng& rng);
Signal WinJingle(Rng& rng);
Signal LoseJingle(Rng& rng);
Signal DuckSqueak(Rng& rng);
Signal ChiptuneTune(Rng& rng);
Signal FunkTune(Rng& rng);
Signal DiscoTune(Rng& rng);

}  // namespace sfx
