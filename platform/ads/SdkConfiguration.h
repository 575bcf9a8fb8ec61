#pragma once
// What the ad service knows about the device once it has started.

#include <cstdint>
#include <string>

namespace platform::ads {

/// Whether a consent dialog is required where the player is.
enum class EConsentDialogState : int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

struct SdkConfiguration {
    EConsentDialogState consentDialogState = EConsentDialogState::Unknown;
    /// Two upper-case letters ("DE", "US"); empty when unknown.
    std::string countryCode;
};

}  // namespace platform::ads
