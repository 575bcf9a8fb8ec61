/*
 * Switches between two camera objects, at start from the session's state and later whenever the
 * saved game data reports a VIP change.
 */
#include "game/core/CamMode.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"

namespace game {

void CamMode::Awake() {
    // Never removed: the saved state outlives the scene, and a stale handler finds no objects.
    engine::Ref<CamMode> self(this);
    NSGameData::GameData::Instance().OnVipModeChanged.Add([self](bool on) {
        if (CamMode* mode = self.Get()) mode->UpdateMode(on);
    });
    // Looked up before Start, whose UpdateMode call picks the active camera from these two.
    if (standardCamera) _standardCamera = standardCamera->GetComponent<engine::Camera>();
    if (vipCamera) _vipCamera = vipCamera->GetComponent<engine::Camera>();
}

void CamMode::Start() {
    const StateGameManager* session = StateGameManager::Instance();
    // Without a session the standard camera is used.
    UpdateMode(session && session->IsVipOn());
}

void CamMode::UpdateMode(bool on) {
    if (standardCamera) standardCamera->SetActive(!on);
    if (vipCamera) vipCamera->SetActive(on);
    _activeCamera = on ? _vipCamera : _standardCamera;
}

}  // namespace game
