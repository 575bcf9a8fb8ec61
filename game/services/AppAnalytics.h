#pragma once
// The game's analytics facade: level starts and ends go to the level-event service; the ad,
// rating, skin and A/B hooks accept their arguments and send nothing.

#include "platform/analytics/AnalyticsService.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class AppAnalytics {
public:
    enum class AdType : int32_t { rewarded = 0, interstitial = 1, banner = 2 };

    /// Second chances taken by video in the level being played.
    static inline int _continue = 0;
    /// The game clock (seconds since the scene loaded, game time) at the last level start.
    static inline float startTime = 0.0f;
    /// The parameters of the last level event.
    static inline platform::AnalyticsParams p;
    /// Where the level's progress fraction (0..1) comes from; the in-room controller sets it.
    static inline std::function<float()> progressSource;

    static void LevelStart();
    static void LevelFinish();
    static void LevelFailed();

    static void VideoAdsAvailable(AdType, std::string_view placement, std::string_view result);
    static void VideoAdsStarted(AdType, std::string_view placement, std::string_view result);
    static void VideoAdsWatch(AdType, std::string_view placement, std::string_view result);
    static void LogSkinUnlock(std::string_view skinName, std::string_view skinType,
                              std::string_view unlockType);
    static void RateUs(std::string_view showReason, int rateResult);
    static void InstagramClicked();
    static void ABGroupSend(std::string_view groupName, std::string_view testName);

    /// Whole seconds, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
    static int RoundHalfToEven(double seconds);
    /// "bethroom_1": the room type's name in lower case and the room progress + 1.
    static std::string LevelName();

private:
    static void LevelResult(bool won);
    static void Send(std::string_view event);
};

}  // namespace game
