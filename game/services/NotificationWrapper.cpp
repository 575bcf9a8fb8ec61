/*
 * Passes the cancel-all to the platform, whose header stays out of NotificationWrapper.h.
 */
#include "game/services/NotificationWrapper.h"

#include "platform/notifications/LocalNotifications.h"

namespace game {

void NotificationWrapper::CancelAllNotifications() {
    platform::LocalNotifications::CancelAll();
}

}  // namespace game
