/*
 * Freezes the game behind a pointer overlay and releases it on the next tap. A trigger raises
 * ShowHint, ShowAt places the tint and stops time, and kickTapped later reaches Unfreeze. The
 * static methods work on the instance that awoke last, and the two listener ids are static as
 * well.
 */
#include "game/ui/UITutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CamMode.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"

#include <utility>

namespace game {

void UITutorial::Awake() {
    _instance = this;
    if (tint) tint->SetActive(false);
    if (!_hintListener) _hintListener = TutorialTrigger::ShowHint.Add([](glm::vec3 at) { ShowAt(at); });
    if (!_kickListener) _kickListener = GameController::kickTapped.Add([] { Unfreeze(); });
}

void UITutorial::OnDestroy() {
    // A later instance may have taken over _instance along with the shared listeners; the older
    // one must then leave them subscribed.
    if (_instance != this) return;
    _instance = nullptr;
    TutorialTrigger::ShowHint.Remove(std::exchange(_hintListener, 0));
    GameController::kickTapped.Remove(std::exchange(_kickListener, 0));
}

void UITutorial::ShowAt(const glm::vec3& worldPos) {
    // Returning here keeps time running when there is no overlay to show.
    if (!_instance || !_instance->tint) return;
    engine::GameObject* t = _instance->tint.Get();
    t->SetActive(true);
    const engine::Camera* camera = CamMode::ActiveCamera();
    if (!camera) camera = engine::Camera::Main();
    auto* rect = t->GetComponent<engine::ui::RectTransform>();
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    if (camera && rect && w > 0.0f && h > 0.0f) {
        const glm::vec3 s = camera->WorldToScreenPoint(worldPos);
        // Screen pixels from the top left; the parent's rectangle is the screen, y up.
        const glm::vec2 at{s.x / w, 1.0f - s.y / h};
        // Equal anchors pin the tint to one point of its parent: on a 1920x1080 screen, pixel
        // (480, 270) gives (0.25, 0.75).
        rect->SetAnchors(at, at);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (PlayerBottleManager* bottle = PlayerBottleManager::Instance()) bottle->ResetPlayerJumps();
    engine::Time::SetTimeScale(0.0f);
}

void UITutorial::Unfreeze() {
    // Runs on kickTapped whether or not the tint is up, and sets the time scale to 1 either way.
    engine::Time::SetTimeScale(1.0f);
    if (_instance && _instance->tint) _instance->tint->SetActive(false);
}

void UITutorial::Pause() {
    pause = true;
    if (_instance && _instance->tint) _instance->tint->SetActive(false);
}

bool UITutorial::Active() {
    return _instance && _instance->tint && _instance->tint->activeSelf();
}

}  // namespace game
