/*
 * A first hit plays the sound and gives the mesh the "on" material; an exit or disabling gives it
 * the "off" one. Nothing here resets isPlayed, so later hits change nothing.
 */
#include "game/props/opening/Microwave.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/moving/PropSound.h"

namespace game {

void Microwave::Show(const std::shared_ptr<engine::Material>& material) {
    engine::MeshRenderer* mesh = microwaveMesh.Get();
    if (mesh && material) mesh->sharedMaterial = material;
}

void Microwave::OnCollisionEnter(const engine::Collision& collision) {
    if (isPlayed || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    isPlayed = true;
    // The sound is placed at the object that hit, but owned by the microwave's id.
    PropSound::PlayAt("Microwave", collision.gameObject->transform().Position(), Id().Packed());
    Show(microwaveOnMat);
}

void Microwave::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) Show(microwaveOffMat);
}

void Microwave::OnDisable() {
    Show(microwaveOffMat);
}

}  // namespace game
