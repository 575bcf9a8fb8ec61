/*
 * Keeps a plain pointer to the component awakened last, which Awake sets and OnDestroy clears.
 */
#include "game/data/GameSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

namespace {
GameSettings* g_instance = nullptr;
}

GameSettings* GameSettings::Instance() {
    return g_instance;
}

void GameSettings::Awake() {
    g_instance = this;
    engine::GameObject* root = &gameObject();
    while (root->transform().Parent()) root = &root->transform().Parent()->gameObject();
    root->world().DontDestroyOnLoad(root);
}

void GameSettings::OnDestroy() {
    // A later instance may have taken the pointer over; it must stay.
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace game
