/*
 * Pays the player on contact and hides the coin, through its enabler when there is one. Start
 * creates the pick-up effect beforehand beside the coin, not under it, so hiding the coin does not
 * hide the effect.
 */
#include "game/levels/CollectibleCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameData.h"
#include "game/levels/CollectibleEnabler.h"
#include "game/services/SFX.h"

namespace game {

void CollectibleCoin::Start() {
    if (psPrefab.IsEmpty()) return;
    const engine::Template* t = psPrefab.Get();
    if (!t) return;
    engine::GameObject* effect = gameObject().world().Instantiate(*t, transform().Parent());
    if (!effect) return;
    effect->transform().SetPosition(transform().Position());
    ps = effect->GetComponentInChildren<engine::ParticleSystem>(true);
}

void CollectibleCoin::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    auto& data = NSGameData::GameData::Instance();
    const int amount = data.COIN_REWARD_AMOUNT;
    data.AddCurrency(amount);
    data.GemsOnThisLevel(amount);
    // Disable also marks the coin as collected, which keeps a later Decide from showing it again;
    // without an enabler the object is only deactivated.
    if (CollectibleEnabler* e = enabler.Get())
        e->Disable();
    else
        gameObject().SetActive(false);
    SFX::CollectCoin();
    if (engine::ParticleSystem* effect = ps.Get()) {
        effect->Play();
        effect->Emit(amount);
    }
}

}  // namespace game
