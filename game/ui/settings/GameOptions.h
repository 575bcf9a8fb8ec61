#pragma once
// The player's settings beyond the saved game state, kept in the prefs store beside it (one key
// each, written at once; the host flushes the store): sound volume, fullscreen, pausing when the
// window loses focus, and reduced motion. Sound on/off and vibration stay in GameData with the
// rest of the saved game.
//
// Each setter stores the value and puts it in force (the audio listener's gain, the window,
// engine::ui::MotionPreference); Apply puts every stored value in force, once at the start of
// the game scene. Without a prefs store the defaults are read and nothing is kept. Main thread
// only.

namespace game {

class GameOptions {
public:
    static constexpr const char* VOLUME_KEY = "options.volume";
    static constexpr const char* PAUSE_ON_FOCUS_LOSS_KEY = "options.pauseOnFocusLoss";
    static constexpr const char* REDUCED_MOTION_KEY = "options.reducedMotion";
    /// Shared with the app, which opens the window fullscreen when it is set.
    static constexpr const char* FULLSCREEN_KEY = "window.fullscreen";

    static constexpr float DEFAULT_VOLUME = 1.0f;

    /// The listener's gain while sound is on, 0..1 (a stored value outside is clamped).
    static float Volume();
    static void SetVolume(float volume);
    /// On by default: losing the window's focus during play opens the pause screen.
    /// The 3D render scale as the settings page shows it, 0 for automatic (the renderer's stored
    /// setting: RenderSystem::RENDER_SCALE_PREF).
    static float RenderScale();
    /// Stores and applies it: 0 lets the renderer choose from the frame time, else 0.25..1.
    static void SetRenderScale(float scale);
    static bool PauseOnFocusLoss();
    static void SetPauseOnFocusLoss(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool Fullscreen();
    /// Stores it and switches the open window, if any.
    static void SetFullscreen(bool on);

    /// Volume to the audio manager and reduced motion to MotionPreference.
    static void Apply();
};

}  // namespace game
