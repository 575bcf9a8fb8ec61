/*
 * The first entry latches touched, which nothing here clears, so Update keeps turning the pedals
 * while later entries do not start the sound again.
 */
#include "game/props/moving/Velo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/props/moving/PropSound.h"

namespace game {

void Velo::OnTriggerEnter(engine::Collider&) {
    if (!touched) PropSound::PlayAt("Treadmill", transform().Position(), Id().Packed());
    touched = true;
}

void Velo::Update() {
    if (!touched) return;
    // At the default rate a 0.02 s frame turns them by -7.2 degrees about Z.
    if (engine::GameObject* p = pedals.Get()) p->transform().Rotate(rotation * engine::Time::deltaTime());
}

void Velo::OnDestroy() {
    PropSound::StopByName("Treadmill");
}

void Velo::OnBecameInvisible() {
    PropSound::StopOwned(Id().Packed());
}

}  // namespace game
