// The consent flow as the player meets it: the pages, the switches, the warning page, the
// banner that pushes the interface down and reopens the screen, and the back key.

#include "ConsentFixture.h"

#include "game/ui/consent/UiScreenHello.h"
#include "platform/analytics/AnalyticsServices.h"

namespace {

using game::EUIType;
using game::UIController;
using game::UiScreenHello;
using game::WarningHello;
using Page = UiScreenHello::PageType;

class ConsentScreenTest : public game::test::ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        listener = UiScreenHello::OnConsentDialogShownEvent.Add([this] { OnDecision(); });
    }
    void TearDown() override {
        UiScreenHello::OnConsentDialogShownEvent.Remove(listener);
        ConsentFixture::TearDown();
    }
    // What the ads controller does with the decision.
    void OnDecision() {
        ++decisions;
        stackWhenDecided = controller->Stack().size();
        Data().GDPRShown = true;
        Data().Save();
        if (!Data().AdsAllowed || !Data().AnaliticsAllowed) WarningHello::ShowWhenReady();
    }
    // A first-time player: both consents preset, as the ads controller does before it opens the screen.
    UiScreenHello* OpenFirstTime() {
        Data().AdsAllowed = Data().AnaliticsAllowed = true;
        auto* screen = dynamic_cast<UiScreenHello*>(UIController::ShowWindow(EUIType::GdprScreen));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    engine::GameObject* Root(UiScreenHello* s) { return &s->gameObject(); }
    engine::GameObject* Button(UiScreenHello* s, const engine::Ref<engine::ui::Button>& b) {
        EXPECT_TRUE(b) << "button not wired in " << s->gameObject().name;
        return b ? &b->gameObject() : nullptr;
    }
    void ExpectOnlyPage(UiScreenHello* s, Page page) {
        for (Page p : {Page::Welcome, Page::Description, Page::Select, Page::Warning}) {
            ASSERT_NE(s->Page(p), nullptr) << int(p);
            EXPECT_EQ(s->Page(p)->activeSelf(), p == page) << "page " << int(p) << " while on " << int(page);
        }
        EXPECT_EQ(s->CurrentPage(), page);
    }
    /// Welcome -> Description -> Select by the page buttons.
    void WalkToSelect(UiScreenHello* s) {
        ExpectOnlyPage(s, Page::Welcome);
        Tap(Button(s, s->welcomeNextButton));
        ExpectOnlyPage(s, Page::Description);
        Tap(Button(s, s->descriptionNextButton));
        ExpectOnlyPage(s, Page::Select);
    }
    WarningHello* Banner() { return WarningHello::Instance(); }
    engine::ui::RectTransform* UiRoot() {
        return world->Find("UIRoot")->GetComponent<engine::ui::RectTransform>();
    }

    engine::ListenerId listener = 0;
    int decisions = 0;
    size_t stackWhenDecided = 99;
};

TEST_F(ConsentScreenTest, BothSwitchesOnCloseTheScreenAtOnceAndTheBannerStaysHidden) {
    Build();
    UiScreenHello* s = OpenFirstTime();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Top(), EUIType::GdprScreen);
    WalkToSelect(s);
    EXPECT_TRUE(s->analyticsToggle->isOn);
    EXPECT_TRUE(s->advertisingToggle->isOn);
    platform::AnalyticsServices::Levels().SetDataCollectionEnabled(false);

    Tap(Button(s, s->selectConfirmButton));
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(stackWhenDecided, 0u) << "the decision is announced after the screen closed";
    EXPECT_FALSE(s->IsShown());
    EXPECT_FALSE(Banner()->IsShown());
    EXPECT_EQ(UiRoot()->OffsetMax(), glm::vec2(0, 0));
    EXPECT_TRUE(platform::AnalyticsServices::Levels().IsDataCollectionEnabled());
    EXPECT_TRUE(platform::AnalyticsServices::Revenue().IsDataCollectionEnabled());
    game::NSGameData::GameData::ResetForTests();  // read back what was saved
    EXPECT_TRUE(Data().AnaliticsAllowed);
    EXPECT_TRUE(Data().AdsAllowed);
}

TEST_F(ConsentScreenTest, RefusedAnalyticsWarnsThenTheBannerPushesTheInterfaceDownAndReopensTheScreen) {
    Build();
    UiScreenHello* s = OpenFirstTime();
    ASSERT_NE(s, nullptr);
    WalkToSelect(s);
    Tap(&s->analyticsToggle->gameObject());
    EXPECT_FALSE(s->analyticsToggle->isOn) << "a tap on the switch turns it off";
    Tap(Button(s, s->selectConfirmButton));
    ExpectOnlyPage(s, Page::Warning);
    EXPECT_EQ(decisions, 0) << "no decision while the warning shows";
    EXPECT_FALSE(platform::AnalyticsServices::Levels().IsDataCollectionEnabled());

    // Back to the switches and forward again: still refused, the warning again.
    Tap(Button(s, s->warningBackButton));
    ExpectOnlyPage(s, Page::Select);
    EXPECT_FALSE(s->analyticsToggle->isOn);
    Tap(Button(s, s->selectConfirmButton));
    ExpectOnlyPage(s, Page::Warning);

    Tap(Button(s, s->warningPassButton));
    EXPECT_EQ(decisions, 1);
    EXPECT_FALSE(s->IsShown());
    EXPECT_FALSE(Data().AnaliticsAllowed);
    EXPECT_TRUE(Data().AdsAllowed);

    // The banner shows on top and the interface moves down by its height.
    ASSERT_TRUE(Banner()->IsShown());
    const float height = Banner()->parentTransform->Size().y;
    EXPECT_GT(height, 80.0f);
    EXPECT_EQ(UiRoot()->OffsetMax(), glm::vec2(0, -height));
    const engine::ui::UiRect bannerRect =
        Banner()->thisRoot->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::ui::UiRect rest = UiRoot()->ScreenRect();
    EXPECT_FLOAT_EQ(bannerRect.y, 0.0f) << "at the top of the screen";
    EXPECT_NEAR(rest.y, bannerRect.y + bannerRect.height, 0.5f) << "the interface starts below the banner";

    // A tap on the banner: it hides, the interface is whole again, the consent screen is back on
    // its Select page with the switches as the player left them.
    Tap(Banner()->thisRoot.Get());
    EXPECT_FALSE(Banner()->IsShown());
    EXPECT_EQ(UiRoot()->OffsetMax(), glm::vec2(0, 0));
    EXPECT_EQ(Top(), EUIType::GdprScreen);
    ExpectOnlyPage(s, Page::Select);
    EXPECT_FALSE(s->analyticsToggle->isOn);
    EXPECT_TRUE(s->advertisingToggle->isOn);

    // Allowing it now closes the screen and leaves the banner hidden.
    Tap(&s->analyticsToggle->gameObject());
    Tap(Button(s, s->selectConfirmButton));
    EXPECT_EQ(decisions, 2);
    EXPECT_FALSE(Banner()->IsShown());
    EXPECT_TRUE(platform::AnalyticsServices::Levels().IsDataCollectionEnabled());
}

TEST_F(ConsentScreenTest, TheBackKeyGoesFromSelectToDescriptionAndDoesNothingOnTheOtherPages) {
    Build();
    UiScreenHello* s = OpenFirstTime();
    ASSERT_NE(s, nullptr);
    const struct {
        Page from, to;
    } cases[] = {{Page::Welcome, Page::Welcome},
                 {Page::Description, Page::Description},
                 {Page::Select, Page::Description},
                 {Page::Warning, Page::Warning}};
    for (const auto& c : cases) {
        s->ShowCanvas(c.from);
        PressBack();
        ExpectOnlyPage(s, c.to);
        EXPECT_EQ(Top(), EUIType::GdprScreen) << "never closed by the back key";
    }
    EXPECT_EQ(decisions, 0);
}

TEST_F(ConsentScreenTest, ShowingStartsOnSelectOnceTheDialogWasCompletedAndPagesCarryTheProductName) {
    Build();
    Data().GDPRShown = true;
    Data().AnaliticsAllowed = false;
    Data().AdsAllowed = true;
    auto* s = dynamic_cast<UiScreenHello*>(UIController::ShowWindow(EUIType::GdprScreen));
    ASSERT_NE(s, nullptr);
    ExpectOnlyPage(s, Page::Select);
    EXPECT_FALSE(s->analyticsToggle->isOn) << "the switches start from the saved consent";
    EXPECT_TRUE(s->advertisingToggle->isOn);

    // Every page's text is the product name's, hidden pages included, and no placeholder is left.
    for (auto* text : Root(s)->GetComponentsInChildren<engine::ui::Text>(true))
        EXPECT_EQ(text->text.find("{APP}"), std::string::npos)
            << text->gameObject().name << ": " << text->text;
    auto* title = Get<engine::ui::Text>(s->Page(Page::Welcome), "Body/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Welcome to Houseflip!");

    // The privacy-policy address on the page is the deployment's, and a tap opens it.
    engine::GameObject* address = At(s->Page(Page::Select), "Body/Privacy/Address");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetComponent<engine::ui::Text>()->text, PRIVACY);
    Tap(address);
    EXPECT_EQ(opened, std::vector<std::string>{PRIVACY});
}

TEST_F(ConsentScreenTest, ABannerAskedForBeforeItExistsShowsWhenItIsCreated) {
    Build(false);
    ASSERT_EQ(WarningHello::Instance(), nullptr);
    WarningHello::ShowWhenReady();
    engine::GameObject* ui = world->Find("UI");
    engine::GameObject* banner = world->Instantiate("ui/WarningBanner.json", &ui->transform());
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(WarningHello::Instance(), banner->GetComponent<WarningHello>());
    EXPECT_TRUE(WarningHello::Instance()->IsShown());
    EXPECT_LT(UiRoot()->OffsetMax().y, 0.0f);
}

}  // namespace
