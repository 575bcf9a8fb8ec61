// Template fields of the screen manager's components and of the other components at the root of
// the interface (the localised text, the tutorial overlay, the house-ad overlay):
//
// | Component      | Fields                                                                        |
// |----------------|-------------------------------------------------------------------------------|
// | UIController   | screensRoot, hudRoot, waitingRoot: object paths; _uiSettings: path of the     |
// |                | object with UISettings; gamePlay: GameController; _stateGameManager           |
// | UISettings     | hudPrefab: template; screensPrefabs: list of {"screenType", "screenPrefab"}   |
// | WaitingScreen  | the fields of every screen: screenType, rootView, animatorUI                  |
// | ScreenRefactor | screenRoot: path of the RectTransform to fit                                  |
// | LocalizedText  | term: the localisation term the Text on the same object shows                |
// | UITutorial     | tint: object path (the darkening with the pointer; a RectTransform)           |
// | UIOptions      | the screen fields; soundToggle, vibrationToggle, fullscreenToggle,            |
// |                | pauseOnFocusLossToggle, reducedMotionToggle (Toggles); volumeSlider (Slider); |
// |                | renderScaleRow (object); renderScaleSlider (Slider); btnClose (Button)        |
// | HouseAdOverlay | videoRoot, countdownRoot, endCard, callToAction, bottleSpin, rays: objects;   |
// |                | clickArea, closeButton: Buttons; backdrop, bottleBody, bottleLabel,           |
// |                | countdownRing: Images; title: LocalizedText; countdownText: Text;             |
// |                | bottleHop: RectTransform                                                      |

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/ui/HouseAdOverlay.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/ScreenRefactor.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UIController.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITutorial.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/settings/UIOptions.h"

namespace game {

void RegisterScreenManagerComponents() {
    engine::RegisterEnum<EUIType>(UI_TYPES.ForRegistry());
    auto& r = engine::ComponentRegistry::Get();
    r.Register<UIController>("UIController")
        .Field("screensRoot", &UIController::screensRoot)
        .Field("hudRoot", &UIController::hudRoot)
        .Field("waitingRoot", &UIController::waitingRoot)
        .Field("_uiSettings", &UIController::_uiSettings)
        .Field("gamePlay", &UIController::gamePlay)
        .Field("_stateGameManager", &UIController::_stateGameManager);
    r.Register<UISettings>("UISettings")
        .Field("hudPrefab", &UISettings::hudPrefab)
        .Field("screensPrefabs", &UISettings::screensPrefabs);
    r.Register<ScreenRefactor>("ScreenRefactor").Field("screenRoot", &ScreenRefactor::screenRoot);
    RegisterScreen<WaitingScreen>("WaitingScreen");
    RegisterScreen<UIOptions>("UIOptions")
        .Field("soundToggle", &UIOptions::soundToggle)
        .Field("volumeSlider", &UIOptions::volumeSlider)
        .Field("vibrationToggle", &UIOptions::vibrationToggle)
        .Field("fullscreenToggle", &UIOptions::fullscreenToggle)
        .Field("pauseOnFocusLossToggle", &UIOptions::pauseOnFocusLossToggle)
        .Field("reducedMotionToggle", &UIOptions::reducedMotionToggle)
        .Field("renderScaleRow", &UIOptions::renderScaleRow)
        .Field("renderScaleSlider", &UIOptions::renderScaleSlider)
        .Field("btnClose", &UIOptions::btnClose);
    r.Register<LocalizedText>("LocalizedText").Field("term", &LocalizedText::term);
    r.Register<UITutorial>("UITutorial").Field("tint", &UITutorial::tint);
    r.Register<HouseAdOverlay>("HouseAdOverlay")
        .Field("videoRoot", &HouseAdOverlay::videoRoot)
        .Field("clickArea", &HouseAdOverlay::clickArea)
        .Field("backdrop", &HouseAdOverlay::backdrop)
        .Field("bottleBody", &HouseAdOverlay::bottleBody)
        .Field("bottleLabel", &HouseAdOverlay::bottleLabel)
        .Field("title", &HouseAdOverlay::title)
        .Field("countdownRoot", &HouseAdOverlay::countdownRoot)
        .Field("countdownRing", &HouseAdOverlay::countdownRing)
        .Field("countdownText", &HouseAdOverlay::countdownText)
        .Field("closeButton", &HouseAdOverlay::closeButton)
        .Field("endCard", &HouseAdOverlay::endCard)
        .Field("callToAction", &HouseAdOverlay::callToAction)
        .Field("bottleHop", &HouseAdOverlay::bottleHop)
        .Field("bottleSpin", &HouseAdOverlay::bottleSpin)
        .Field("rays", &HouseAdOverlay::rays);
}

}  // namespace game
