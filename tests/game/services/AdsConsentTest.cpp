// The consent side of the ads controller: what the ad service's start does with the saved
// consent flags for each consent-dialog state, the offline first launch, and the consent
// screen's completion.

#include "AdsFixture.h"

namespace game::test {
namespace {

using platform::ads::EConsentDialogState;

// Drives the ads controller from a saved set of consent flags through the service start, or
// through an offline launch, and compares three things: the flags in memory, the flags in the
// store, and which of consent screen and banner is up. The screen opens with both switches preset
// to on, but only in memory; completing it is what saves them and passes the choice to the ad
// network. SavedFlags drops the loaded data and reads it afresh, which is how the tests tell a
// preset from a saved choice.
class AdsConsentTest : public AdsFixture {
protected:
    /// Starts the ad service through the pipeline with that consent-dialog state.
    void StartService(const char* consentState, const char* country = "DE") {
        // Both values are set before Build, so that they are in place when the pipeline starts the
        // service.
        platform::Deployment::Current().Set(platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, consentState);
        platform::Deployment::Current().Set(platform::ads::HouseAdNetwork::COUNTRY_CODE_NAME, country);
        Build({{"AdSdkLoader", ""}});
        RunUntil([&] { return controller->IsPipelineDone(); }, 25.0);
    }
    /// The flags as stored: a fresh load of the saved state.
    std::pair<bool, bool> SavedFlags() {
        // Writes pending changes out, then discards the copy in memory, so the next Data() call
        // loads from the store. Flags changed in memory but not saved are lost, so this comes last
        // in a case.
        prefs->Flush();
        NSGameData::GameData::ResetForTests();
        return {Data().AdsAllowed, Data().AnaliticsAllowed};
    }
};

TEST_F(AdsConsentTest, ServiceStartHandlesTheConsentDialogState) {
    struct Case {
        const char* name;
        const char* state;
        bool gdprShown, ads, analytics;
        // expected
        bool adsAfter, analyticsAfter, consentScreen, banner, savedTrue;
    };
    // Where consent does not apply, both flags are raised and saved. Where it applies and the
    // screen was completed, the flags stay as the player left them; on the first time both are
    // preset and the screen opens. An unknown state changes nothing. In every row the banner shows
    // exactly when advertising ends up refused.
    const Case cases[] = {
        {"does not apply, both refused", "does_not_apply", false, false, false, true, true, false, false,
         true},
        {"does not apply, one refused", "does_not_apply", true, true, false, true, true, false, false, true},
        {"applies, first time", "applies", false, false, false, true, true, true, false, false},
        {"applies, completed before, ads refused", "applies", true, false, true, false, true, false, true,
         false},
        {"applies, completed before, both allowed", "applies", true, true, true, true, true, false, false,
         true},
        {"unknown, both refused", "unknown", false, false, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each row tears that down first and then
        // starts from a fresh fixture.
        TearDown();
        SetUp();
        Data().GDPRShown = c.gdprShown;
        Data().AdsAllowed = c.ads;
        Data().AnaliticsAllowed = c.analytics;
        Data().Save();
        int sdkLoaded = 0;
        // Subscribed before the service starts, or the event would be missed.
        AdsController::AdSdkLoaded.Add([&] { ++sdkLoaded; });
        StartService(c.state);
        EXPECT_EQ(sdkLoaded, 1);
        EXPECT_EQ(Data().AdsAllowed, c.adsAfter);
        EXPECT_EQ(Data().AnaliticsAllowed, c.analyticsAfter);
        EXPECT_EQ(GdprShown(), c.consentScreen);
        EXPECT_EQ(BannerShown(), c.banner);
        // The analytics services follow the player's analytics consent; while the consent screen
        // waits, its preset switches decide nothing.
        EXPECT_EQ(platform::AnalyticsServices::Revenue().IsDataCollectionEnabled(),
                  c.analyticsAfter && !c.consentScreen);
        if (c.consentScreen) {
            EXPECT_TRUE(platform::AnalyticsServices::Revenue().IsAwaitingConsent());
        }
        if (c.savedTrue) {
            EXPECT_EQ(SavedFlags(), std::make_pair(true, true));
        } else if (!c.gdprShown) {
            // Reached by the first-time and the unknown row. In the first-time row memory holds
            // true and true while the store must still hold false and false.
            EXPECT_EQ(SavedFlags(), std::make_pair(c.ads, c.analytics));
        }
    }
}

TEST_F(AdsConsentTest, RefusingAdvertisingOnTheConsentScreen) {
    StartService("applies");
    ASSERT_TRUE(GdprShown());
    // The player switches advertising off and confirms.
    Data().AdsAllowed = false;
    Data().AnaliticsAllowed = true;
    // Stands for the player's confirmation. The flags are set before it, because the handler takes
    // the choice from them.
    UiScreenHello::OnConsentDialogShownEvent.Invoke();
    // The optional tells a refusal from a network that has not been told anything.
    EXPECT_EQ(Network().HasUserConsent(), std::optional<bool>(false));
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(platform::AnalyticsServices::Revenue().IsDataCollectionEnabled());
    // Reloading shows that the confirmation itself saved the choice; the test never calls Save.
    prefs->Flush();
    NSGameData::GameData::ResetForTests();
    EXPECT_TRUE(Data().GDPRShown);
    EXPECT_FALSE(Data().AdsAllowed);
    EXPECT_FALSE(log.Find(engine::LogLevel::Log, {"AdvertisingConsent: false"}).empty());
}

TEST_F(AdsConsentTest, AcceptingBothOnTheConsentScreenShowsNoBanner) {
    StartService("applies");
    UiScreenHello::OnConsentDialogShownEvent.Invoke();  // both switches were on
    EXPECT_EQ(Network().HasUserConsent(), std::optional<bool>(true));
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(Data().GDPRShown);
}

TEST_F(AdsConsentTest, OfflineFirstLaunchOpensTheConsentScreenWithBothOn) {
    struct Case {
        const char* name;
        bool reachable;
        int sessions;
        bool gdprShown;
        bool opens;
    };
    // The screen opens only when the device is offline, no session was played and consent was not
    // completed. Each later row changes one of these three.
    const Case cases[] = {
        {"offline, first launch", false, 0, false, true},
        {"online, first launch", true, 0, false, false},
        {"offline, played before", false, 2, false, false},
        {"offline, consent completed", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.reachable) platform::NetworkReachability::Set(platform::ENetworkReachability::NotReachable);
        Data().allTimePlayedSessions = c.sessions;
        Data().GDPRShown = c.gdprShown;
        Network().Settings().startSeconds = -1.0;  // keep the service out of it
        Build({});
        Frames(2);
        EXPECT_EQ(GdprShown(), c.opens);
        // In the rows where no screen opens, the flags must not be preset either.
        EXPECT_EQ(Data().AdsAllowed && Data().AnaliticsAllowed, c.opens);
        if (c.opens) {
            EXPECT_EQ(SavedFlags(), std::make_pair(false, false));  // not saved here
        }
    }
}

}  // namespace
}  // namespace game::test
