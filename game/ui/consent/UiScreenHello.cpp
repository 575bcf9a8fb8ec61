/*
 * Runs the consent dialog as a set of pages, one of them current. Creation indexes the page
 * objects by type, hides those it indexes, loads the saved consents into the switches and wires
 * the buttons; each showing then picks the first page. Page changes go through ShowCanvas, which
 * keeps _currentPage in step with what is visible. Confirming writes the switches to GameData and
 * saves before it decides between leaving and the warning page.
 */
#include "game/ui/consent/UiScreenHello.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameData.h"
#include "game/debug/DebugManager.h"
#include "game/ui/consent/TextReplacer.h"
#include "platform/analytics/AnalyticsServices.h"

namespace game {

namespace {

void OnClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler) {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(std::move(handler));
}

}  // namespace

void UiScreenHello::OnAwake() {
    for (const HelloPage& page : pages) {
        if (_pagesDict.count(page.type)) {
            engine::Log::Error("[UiScreenHello] '{}' has two pages of type {}", gameObject().name,
                               int(page.type));
            continue;
        }
        // With each indexed page hidden here, ShowCanvas needs to hide just the current one when
        // it switches.
        if (engine::GameObject* body = page.body.Get()) body->SetActive(false);
        _pagesDict[page.type] = page.body;
    }
    auto& data = NSGameData::GameData::Instance();
    // Set without notifying, so loading the saved value does not look like a change made by the
    // player.
    if (auto* t = analyticsToggle.Get()) t->SetIsOnWithoutNotify(data.AnaliticsAllowed);
    if (auto* t = advertisingToggle.Get()) t->SetIsOnWithoutNotify(data.AdsAllowed);

    OnClick(welcomeNextButton, [this] { DescriptionCanvOn(); });
    OnClick(descriptionNextButton, [this] { SelectCanvOn(); });
    OnClick(selectConfirmButton, [this] { StartHello(); });
    OnClick(warningBackButton, [this] { SelectCanvOn(); });
    OnClick(warningPassButton, [this] { WarningPass(); });
}

void UiScreenHello::OnUpdateStart() {
    BeginOn();
    RaiseShowBegin();
}

engine::GameObject* UiScreenHello::Page(PageType type) const {
    auto it = _pagesDict.find(type);
    return it == _pagesDict.end() ? nullptr : it->second.Get();
}

void UiScreenHello::ShowCanvas(PageType type) {
    // Hiding comes before showing so that asking for the current page again leaves it visible:
    // Select to Select turns it off, then on.
    if (engine::GameObject* shown = Page(_currentPage)) shown->SetActive(false);
    _currentPage = type;
    if (engine::GameObject* next = Page(type)) next->SetActive(true);
    for (TextReplacer* replacer : gameObject().GetComponentsInChildren<TextReplacer>(true)) replacer->Force();
}

void UiScreenHello::OnBackKey() {
    if (_currentPage == PageType::Select) ShowCanvas(PageType::Description);
}

void UiScreenHello::BeginOn() {
    ShowCanvas(NSGameData::GameData::Instance().GDPRShown ? PageType::Select : PageType::Welcome);
}

void UiScreenHello::StartHello() {
    auto& data = NSGameData::GameData::Instance();
    // Both switches must exist before either is read; with one missing, neither saved consent
    // changes.
    if (analyticsToggle && advertisingToggle) {
        data.AnaliticsAllowed = analyticsToggle->isOn;
        data.AdsAllowed = advertisingToggle->isOn;
    } else {
        engine::Log::Error("[UiScreenHello] '{}' lacks a consent switch; the saved choice stands",
                           gameObject().name);
    }
    data.Save();
    platform::AnalyticsServices::Levels().SetDataCollectionEnabled(data.AnaliticsAllowed);
    platform::AnalyticsServices::Revenue().SetDataCollectionEnabled(data.AnaliticsAllowed);
    // Analytics on and advertising off leads to Warning with that mix already saved, which is why
    // WarningPass has nothing left to store.
    if (data.AnaliticsAllowed && data.AdsAllowed) {
        DebugManager::Log("GDPR ANALYTICS AND ADVERTISING ENABLED");
        Leave();
    } else {
        DebugManager::Log("GDPR ANALYTICS OR ADVERTISING DISABLED");
        ShowCanvas(PageType::Warning);
    }
}

void UiScreenHello::WarningPass() {
    DebugManager::Log("IGNORE GDPR WARNING");
    Leave();
}

void UiScreenHello::Leave() {
    Return();
    if (OnConsentDialogShownEvent.HasListeners()) OnConsentDialogShownEvent.Invoke();
}

}  // namespace game
