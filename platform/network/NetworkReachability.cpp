/*
 * Stores the answer in one variable that starts as reachable; Set and Reset write it and Current
 * returns it.
 */
#include "platform/network/NetworkReachability.h"

namespace platform {

namespace {
ENetworkReachability g_state = ENetworkReachability::Reachable;
}

ENetworkReachability NetworkReachability::Current() {
    return g_state;
}

void NetworkReachability::Set(ENetworkReachability state) {
    g_state = state;
}

void NetworkReachability::Reset() {
    g_state = ENetworkReachability::Reachable;
}

}  // namespace platform
