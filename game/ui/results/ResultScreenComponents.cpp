// Template fields of the result screens' and the HUD's components (object paths unless said
// otherwise):
//
// | Component         | Fields                                                                      |
// |-------------------|-----------------------------------------------------------------------------|
// | UiScreenLevelDone | the screen fields; bottleParticle (ParticleSystem), fadeAnimator (Animator),|
// |                   | btnReward, btnInsta, boxRoot (Buttons), txtHeader, diamondsValueText,       |
// |                   | gemsLabel, multyKoefButtonText, flyingGemsText (Texts), flyingGems          |
// |                   | (CurrencyAnimating), continueLabel, bottleRoot, tapArea (BackgroundTap),    |
// |                   | progressFill (filled Image)                                                 |
// | UiScreenFail      | the screen fields; noThanksBtn, continueBtn (Buttons), diamondsValueText,   |
// |                   | completePercentText (Texts), secondChanceRoot, secondChanceTimeImage        |
// |                   | (filled Image), secondChanceTime, showThanksDelay (seconds)                 |
// | CurrencyAnimating | thisTransform, targetFrom, targetTo (RectTransforms), coinsParticles        |
// |                   | (ParticleSystem), particleSpeed (per second), flyingGemsLabel               |
// | BtnCurrencyReward | gemsSparks (ParticleSystem), playEvery (seconds)                            |
// | UIParticles       | color, particles (ParticleSystem), sprite (SpriteLibrary name), playOnEnable|
// | UiScreenIngame    | the screen fields; levelProgress (UIFill), gemsLabel (Text), pauseButton    |
// |                   | (Button)                                                                    |
// | UIFill            | labelA, labelB (Texts), levelProgress (filled Image)                        |

#include "game/ui/results/ResultScreenComponents.h"

#include "engine/core/AlphaTarget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/hud/UIFill.h"
#include "game/ui/hud/UiScreenIngame.h"
#include "game/ui/results/BtnCurrencyReward.h"
#include "game/ui/results/CurrencyAnimating.h"
#include "game/ui/results/UIParticles.h"
#include "game/ui/results/UiScreenFail.h"
#include "game/ui/results/UiScreenLevelDone.h"

#include <algorithm>

namespace game {

void RegisterResultScreenComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    auto& r = engine::ComponentRegistry::Get();
    RegisterScreen<UiScreenLevelDone>("UiScreenLevelDone")
        .Field("bottleParticle", &UiScreenLevelDone::bottleParticle)
        .Field("fadeAnimator", &UiScreenLevelDone::fadeAnimator)
        .Field("btnReward", &UiScreenLevelDone::btnReward)
        .Field("btnInsta", &UiScreenLevelDone::btnInsta)
        .Field("txtHeader", &UiScreenLevelDone::txtHeader)
        .Field("diamondsValueText", &UiScreenLevelDone::diamondsValueText)
        .Field("gemsLabel", &UiScreenLevelDone::gemsLabel)
        .Field("flyingGems", &UiScreenLevelDone::flyingGems)
        .Field("continueLabel", &UiScreenLevelDone::continueLabel)
        .Field("multyKoefButtonText", &UiScreenLevelDone::multyKoefButtonText)
        .Field("flyingGemsText", &UiScreenLevelDone::flyingGemsText)
        .Field("boxRoot", &UiScreenLevelDone::boxRoot)
        .Field("bottleRoot", &UiScreenLevelDone::bottleRoot)
        .Field("tapArea", &UiScreenLevelDone::tapArea)
        .Field("progressFill", &UiScreenLevelDone::progressFill);
    RegisterScreen<UiScreenFail>("UiScreenFail")
        .Field("noThanksBtn", &UiScreenFail::noThanksBtn)
        .Field("diamondsValueText", &UiScreenFail::diamondsValueText)
        .Field("completePercentText", &UiScreenFail::completePercentText)
        .Field("secondChanceRoot", &UiScreenFail::secondChanceRoot)
        .Field("secondChanceTimeImage", &UiScreenFail::secondChanceTimeImage)
        .Field("continueBtn", &UiScreenFail::continueBtn)
        .Field("secondChanceTime", &UiScreenFail::secondChanceTime)
        .Field("showThanksDelay", &UiScreenFail::showThanksDelay);
    r.Register<CurrencyAnimating>("CurrencyAnimating")
        .Field("thisTransform", &CurrencyAnimating::thisTransform)
        .Field("coinsParticles", &CurrencyAnimating::coinsParticles)
        .Field("particleSpeed", &CurrencyAnimating::particleSpeed)
        .Field("flyingGemsLabel", &CurrencyAnimating::flyingGemsLabel)
        .Field("targetFrom", &CurrencyAnimating::targetFrom)
        .Field("targetTo", &CurrencyAnimating::targetTo);
    r.Register<BtnCurrencyReward>("BtnCurrencyReward")
        .Field("gemsSparks", &BtnCurrencyReward::gemsSparks)
        .Field("playEvery", &BtnCurrencyReward::playEvery);
    r.Register<UIParticles>("UIParticles")
        .Field("color", static_cast<glm::vec4 UIParticles::*>(&engine::ui::Graphic::color))
        .Field("particles", &UIParticles::particles)
        .Field("sprite", &UIParticles::sprite)
        .Field("playOnEnable", &UIParticles::playOnEnable);
    RegisterScreen<UiScreenIngame>("UiScreenIngame")
        .Field("levelProgress", &UiScreenIngame::levelProgress)
        .Field("gemsLabel", &UiScreenIngame::gemsLabel)
        .Field("pauseButton", &UiScreenIngame::pauseButton);
    r.Register<UIFill>("UIFill")
        .Field("labelA", &UIFill::labelA)
        .Field("labelB", &UIFill::labelB)
        .Field("levelProgress", &UIFill::levelProgress);
}

}  // namespace game
