/*
 * Keeps the player's options in the global prefs store and passes changes on to the live audio,
 * renderer, motion and window objects. Nothing is cached: a getter reads the store at each call
 * and replaces unusable values, so callers get one within range. A setter first cleans its input
 * and stores it, then updates the live object if there is one. With no store a setter still
 * changes the running game, but the getters go on returning defaults.
 */
#include "game/ui/settings/GameOptions.h"

#include "engine/render/RenderSystem.h"

#include "engine/audio/AudioManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/MotionPreference.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool ReadFlag(const char* key, bool fallback) {
    const engine::Prefs* prefs = engine::Prefs::Global();
    // Flags are stored as integers and anything but 0 reads as on, so a stored 2 is true.
    return prefs ? prefs->GetInt(key, fallback ? 1 : 0) != 0 : fallback;
}

void WriteFlag(const char* key, bool on) {
    if (engine::Prefs* prefs = engine::Prefs::Global()) prefs->SetInt(key, on ? 1 : 0);
}

}  // namespace

float GameOptions::Volume() {
    const engine::Prefs* prefs = engine::Prefs::Global();
    const float v = prefs ? prefs->GetFloat(VOLUME_KEY, DEFAULT_VOLUME) : DEFAULT_VOLUME;
    // The finite check comes first because std::clamp lets NaN through. A stored 1.7 reads as 1,
    // while NaN or infinity reads as the default.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : DEFAULT_VOLUME;
}

void GameOptions::SetVolume(float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : DEFAULT_VOLUME;
    if (engine::Prefs* prefs = engine::Prefs::Global()) prefs->SetFloat(VOLUME_KEY, v);
    if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->SetVolume(v);
}

float GameOptions::RenderScale() {
    const engine::Prefs* prefs = engine::Prefs::Global();
    const float v = prefs ? prefs->GetFloat(engine::RenderSystem::RENDER_SCALE_PREF, 0.0f) : 0.0f;
    // Unlike the volume, a value out of range is not clamped but read as automatic: a stored 1.2
    // gives 0.
    return std::isfinite(v) && v >= engine::RenderSystem::MIN_RENDER_SCALE && v <= 1.0f ? v : 0.0f;
}

void GameOptions::SetRenderScale(float scale) {
    // Written as a negated test so that NaN, 0 and scales below the minimum all mean automatic. A
    // scale above the range is cut instead: 1.2 is stored as 1.
    const bool automatic = !(std::isfinite(scale) && scale >= engine::RenderSystem::MIN_RENDER_SCALE);
    const float v = automatic ? 0.0f : std::min(scale, 1.0f);
    if (engine::Prefs* prefs = engine::Prefs::Global())
        prefs->SetFloat(engine::RenderSystem::RENDER_SCALE_PREF, v);
    if (engine::RenderSystem* renderer = engine::RenderSystem::Instance()) {
        if (automatic)
            renderer->SetAutoRenderScale();
        else
            renderer->SetRenderScale(v);
    }
}

bool GameOptions::PauseOnFocusLoss() {
    return ReadFlag(PAUSE_ON_FOCUS_LOSS_KEY, true);
}

void GameOptions::SetPauseOnFocusLoss(bool on) {
    // Only stored: there is no live object to update, so the new value counts from the next read.
    WriteFlag(PAUSE_ON_FOCUS_LOSS_KEY, on);
}

bool GameOptions::ReducedMotion() {
    return ReadFlag(REDUCED_MOTION_KEY, false);
}

void GameOptions::SetReducedMotion(bool on) {
    WriteFlag(REDUCED_MOTION_KEY, on);
    engine::ui::MotionPreference::SetReduced(on);
}

bool GameOptions::Fullscreen() {
    return ReadFlag(FULLSCREEN_KEY, false);
}

void GameOptions::SetFullscreen(bool on) {
    WriteFlag(FULLSCREEN_KEY, on);
    // The window is touched only when its state differs, so setting the same value again causes no
    // mode switch.
    if (engine::Window* window = engine::Window::Active(); window && window->IsFullscreen() != on)
        window->SetFullscreen(on);
}

void GameOptions::Apply() {
    // Pushes the stored values without writing them back. Fullscreen and render scale are not
    // applied here.
    if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->SetVolume(Volume());
    engine::ui::MotionPreference::SetReduced(ReducedMotion());
}

}  // namespace game
