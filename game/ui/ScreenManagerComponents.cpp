// Template fields of the screen manager's components:
//
// | Component      | Fields                                                                        |
// |----------------|-------------------------------------------------------------------------------|
// | UIController   | screensRoot, hudRoot, waitingRoot: object paths; _uiSettings: path of the     |
// |                | object with UISettings; gamePlay: GameController; _stateGameManager           |
// | UISettings     | hudPrefab: template; screensPrefabs: list of {"screenType", "screenPrefab"}   |
// | WaitingScreen  | the fields of every screen: screenType, rootView, animatorUI                  |
// | ScreenRefactor | screenRoot: path of the RectTransform to fit                                  |
// | LocalizedText  | term: the localisation term the Text on the same object shows                |

#include "engine/render/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/ScreenRefactor.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UIController.h"
#include "game/ui/UISettings.h"
#include "game/ui/WaitingScreen.h"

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
    r.Register<LocalizedText>("LocalizedText").Field("term", &LocalizedText::term);
}

}  // namespace game
