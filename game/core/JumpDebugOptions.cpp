/*
 * Fills the jump categories of a debug panel with adjustable values. AddBottleFloat turns one
 * field accessor into both the getter and the setter of an entry, and the flip count has its own
 * integer pair. Each callback looks the bottle up when it runs, so an entry keeps no pointer to
 * one. With no bottle a read gives 0 and a write is dropped.
 */
#include "game/core/JumpDebugOptions.h"

#include "engine/ui/DebugOptions.h"
#include "game/core/PlayerBottleManager.h"

namespace game {

namespace {
// A float entry over one field of the live bottle; 0 while there is none.
template <typename Field>
void AddBottleFloat(engine::ui::DebugOptions& o, const char* name, const char* category, const char* label,
                    float min, float max, Field field) {
    o.AddFloat(
        name, category, label, min, max,
        [field] {
            // Looked up on each call instead of captured: a bottle clears the instance in
            // OnDestroy and another sets it in Awake.
            PlayerBottleManager* b = PlayerBottleManager::Instance();
            return b ? field(*b) : 0.0f;
        },
        [field](float v) {
            if (PlayerBottleManager* b = PlayerBottleManager::Instance()) field(*b) = v;
        });
}
}  // namespace

void AddJumpDebugOptions(engine::ui::DebugOptions& o) {
    const char* first = "First Jump Settings";
    const char* second = "Second Jump Settings";
    const char* general = "General Jump Settings";
    AddBottleFloat(o, "FirstKickPower", first, "First Punch Multiplier", 0.5f, 1.5f,
                   [](PlayerBottleManager& b) -> float& { return b.firstKickPower; });
    // GetVelocity multiplies this by the power above, so an x of 4 at power 1.5 flies at 6.
    AddBottleFloat(o, "FirstKickX", first, "First Punch X Value", 1.0f, 5.0f,
                   [](PlayerBottleManager& b) -> float& { return b.firstKickVector.x; });
    AddBottleFloat(o, "FirstKickY", first, "First Punch Y Value", 5.0f, 15.0f,
                   [](PlayerBottleManager& b) -> float& { return b.firstKickVector.y; });
    // These three values serve the second kick and also later ones, since GetVelocity tells only
    // kick 1 apart.
    AddBottleFloat(o, "SecondKickPower", second, "Second Punch Multiplier", 0.5f, 1.5f,
                   [](PlayerBottleManager& b) -> float& { return b.secondKickPower; });
    AddBottleFloat(o, "SecondKickX", second, "Second Punch X Value", 1.0f, 5.0f,
                   [](PlayerBottleManager& b) -> float& { return b.secondKickVector.x; });
    AddBottleFloat(o, "SecondKickY", second, "Second Punch Y Value", 5.0f, 15.0f,
                   [](PlayerBottleManager& b) -> float& { return b.secondKickVector.y; });
    o.AddInt(
        "Flips", general, "Flips Count", 1, 5,
        [] {
            PlayerBottleManager* b = PlayerBottleManager::Instance();
            return b ? b->flips : 0;
        },
        [](int v) {
            if (PlayerBottleManager* b = PlayerBottleManager::Instance()) b->flips = v;
        });
    AddBottleFloat(o, "OvershootTime", general, "Overshoot Time", 1.0f, 2.5f,
                   [](PlayerBottleManager& b) -> float& { return b.overshootTimeKoeff; });
    AddBottleFloat(o, "Gravity", general, "Bottle Gravity", 10.0f, 35.0f,
                   [](PlayerBottleManager& b) -> float& { return b.gravity; });
}

}  // namespace game
