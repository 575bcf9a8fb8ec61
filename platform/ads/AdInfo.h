#pragma once
// What the ad service tells about one ad it has shown.

#include <string>

namespace platform::ads {

struct AdInfo {
    std::string adUnitIdentifier;
    /// The network that filled the ad.
    std::string networkName;
    /// The creative that was shown (for the overlay and the log).
    std::string creativeIdentifier;
    /// What the impression earned, in US dollars (>= 0).
    double revenue = 0.0;
};

}  // namespace platform::ads
