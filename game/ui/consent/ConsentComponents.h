#pragma once
// Registers the consent screen, the warning banner, the rate, pause and exit screens and the
// small text components (TextReplacer, TextUrl, LocalizeReplaceFont, DeploymentText) for
// templates, and lets the banner answer the ads controller's consent warning. Call after
// RegisterGameComponents (idempotent).
//
// Template fields:
// | Component           | Fields                                                                    |
// |---------------------|---------------------------------------------------------------------------|
// | UiScreenHello       | screen fields; pages: list of {"type": page type, "body": path};          |
// |                     | analyticsToggle, advertisingToggle: Toggles; welcomeNextButton,           |
// |                     | descriptionNextButton, selectConfirmButton, warningBackButton,            |
// |                     | warningPassButton: Buttons                                                |
// | WarningHello        | parentTransform: RectTransform; thisRoot: object; uiRoot: RectTransform;  |
// |                     | bannerButton: Button                                                      |
// | UIRateUs            | screen fields; starsUpvote: list of objects; btnOk, btnClose: Buttons;    |
// |                     | starButtons: list of Buttons                                              |
// | UIPause             | screen fields; btnClose: Button                                           |
// | UIExit              | screen fields; btnClose, btnQuit: Buttons                                 |
// | TextReplacer        | target: Text (default: the one on the object); parameter: placeholder    |
// | TextUrl             | (none: the Text on the object)                                            |
// | LocalizeReplaceFont | font: "Regular" or "Bold"                                                 |
// | DeploymentText      | key: deployment value name                                                |

namespace game {

void RegisterConsentComponents();

}  // namespace game
