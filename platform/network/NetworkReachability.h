#pragma once
// Whether the device can reach the internet. The desktop stand-in answers "reachable" unless a
// test or the debug options say otherwise; nothing is probed. Main thread only.

namespace platform {

enum class ENetworkReachability { NotReachable = 0, Reachable = 1 };

class NetworkReachability {
public:
    static ENetworkReachability Current();
    static bool IsReachable() { return Current() != ENetworkReachability::NotReachable; }
    /// Overrides the answer until Reset (tests, debug options).
    static void Set(ENetworkReachability state);
    /// Back to the default answer: reachable.
    static void Reset();
};

}  // namespace platform
