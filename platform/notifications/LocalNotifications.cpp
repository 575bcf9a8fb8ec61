/*
 * Keeps the notifications in one in-memory list from which both counts are worked out, next to a
 * separate counter of CancelAll calls.
 */
#include "platform/notifications/LocalNotifications.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<LocalNotifications::Notification> g_notifications;
int g_cancelAllCalls = 0;
}  // namespace

void LocalNotifications::CancelAll() {
    // Counted even when the list is empty, so a call with nothing to remove can still be observed.
    ++g_cancelAllCalls;
    if (!g_notifications.empty()) engine::Log::Info("notifications: {} removed", g_notifications.size());
    g_notifications.clear();
}

void LocalNotifications::AddForTests(Notification notification) {
    g_notifications.push_back(std::move(notification));
}

size_t LocalNotifications::PendingCount() {
    return size_t(std::count_if(g_notifications.begin(), g_notifications.end(),
                                [](const Notification& n) { return !n.shown; }));
}

size_t LocalNotifications::ShownCount() {
    // Derived from the pending count, so the two counts add up to the list size.
    return g_notifications.size() - PendingCount();
}

int LocalNotifications::CancelAllCalls() {
    return g_cancelAllCalls;
}

// Unlike CancelAll, this leaves the call counter at zero.
void LocalNotifications::ResetForTests() {
    g_notifications.clear();
    g_cancelAllCalls = 0;
}

}  // namespace platform
