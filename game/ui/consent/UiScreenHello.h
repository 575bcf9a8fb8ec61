#pragma once
// The consent screen (type GdprScreen): a few pages on which the player allows or refuses
// analytics and personalised advertising.
//
// Pages: Welcome -> Description -> Select (two switches and a confirm button) -> leave, or
// Warning (a consent is refused) -> leave, or back to Select. Which button leads where is set in
// the template (the *Button fields); only Select -> Warning and the leaving are decided here.
// Each showing starts on Select when the dialog was completed before (GameData::GDPRShown), on
// Welcome otherwise. The switches take the saved consent once, when the screen is created; later
// showings keep the positions the player left them in.
//
// Leaving hands the decision on: the screen closes (UIController::Return) and
// OnConsentDialogShownEvent is raised; the ads controller then marks the dialog as completed,
// tells the ad service and shows the warning banner when a consent is refused.
// Main thread only.

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/services/AdsController.h"
#include "game/ui/UIScreen.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace game {

class UiScreenHello : public UIScreen {
public:
    enum class PageType : int32_t { Welcome = 0, Description = 1, Select = 2, Warning = 3 };

    /// One page of the screen: its type and the object that holds it.
    struct HelloPage {
        PageType type = PageType::Welcome;
        engine::Ref<engine::GameObject> body;
    };

    // ---- Template fields ----
    /// One entry per page type; a second entry of a type is a set-up error (logged, ignored).
    std::vector<HelloPage> pages;
    /// The two switches of the Select page.
    engine::Ref<engine::ui::Toggle> analyticsToggle;
    engine::Ref<engine::ui::Toggle> advertisingToggle;
    /// The page buttons (any may be unset): Welcome -> DescriptionCanvOn, Description ->
    /// SelectCanvOn, Select -> StartHello, Warning -> SelectCanvOn or WarningPass.
    engine::Ref<engine::ui::Button> welcomeNextButton;
    engine::Ref<engine::ui::Button> descriptionNextButton;
    engine::Ref<engine::ui::Button> selectConfirmButton;
    engine::Ref<engine::ui::Button> warningBackButton;
    engine::Ref<engine::ui::Button> warningPassButton;

    /// Raised when the player leaves the consent screen with a decision (the ads controller
    /// listens), after the screen has closed. The event belongs to the ads controller, which
    /// sits below the screens; this is its name on the screen's side.
    static inline engine::Event<>& OnConsentDialogShownEvent = AdsController::ConsentDialogShown;

    PageType CurrentPage() const { return _currentPage; }
    /// Hides the current page, shows that one and re-applies every TextReplacer of the screen
    /// (hidden pages too). Also used by the back key. A type without a page shows nothing.
    void ShowCanvas(PageType page);

    /// Select when the dialog was completed before, Welcome otherwise (each showing runs it).
    void BeginOn();
    void DescriptionCanvOn() { ShowCanvas(PageType::Description); }
    void SelectCanvOn() { ShowCanvas(PageType::Select); }
    void WarningCanvOn() { ShowCanvas(PageType::Warning); }
    /// Confirms the switches: saves both consents and passes the analytics one to the analytics
    /// services; leaves when both are on, shows the Warning page otherwise.
    void StartHello();
    /// Leaves from the Warning page, keeping the refusal.
    void WarningPass();

    /// The page object of a type; nullptr when the template has none.
    engine::GameObject* Page(PageType type) const;

    /// From Select back to Description; on the other pages nothing. The back key never closes
    /// the consent screen: the player leaves it only with a decision.
    void OnBackKey() override;

protected:
    void OnAwake() override;
    void OnUpdateStart() override;

private:
    void Leave();

    std::map<PageType, engine::Ref<engine::GameObject>> _pagesDict;
    PageType _currentPage = PageType::Welcome;
};

}  // namespace game

namespace engine {

// In templates: {"type": "Select", "body": "RootView/Select"}.
template <>
struct FieldCodec<game::UiScreenHello::HelloPage> {
    struct Stored {
        game::UiScreenHello::PageType type = game::UiScreenHello::PageType::Welcome;
        std::string body;
    };
    static const char* Kind() { return "HelloPage"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_object() || !j.contains("type") || !j.contains("body")) {
            error = "expected {\"type\": page type, \"body\": object path}";
            return false;
        }
        if (!FieldCodec<game::UiScreenHello::PageType>::Parse(j["type"], out.type, error)) return false;
        return FieldCodec<Ref<GameObject>>::Parse(j["body"], out.body, error);
    }
    static void Apply(const Stored& s, game::UiScreenHello::HelloPage& f, const ResolveContext& ctx) {
        f.type = s.type;
        FieldCodec<Ref<GameObject>>::Apply(s.body, f.body, ctx);
    }
    static nlohmann::json ToJson(const game::UiScreenHello::HelloPage& p) {
        return {{"type", FieldCodec<game::UiScreenHello::PageType>::ToJson(p.type)},
                {"body", FieldCodec<Ref<GameObject>>::ToJson(p.body)}};
    }
};

}  // namespace engine
