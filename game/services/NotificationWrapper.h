#pragma once
// Clears every local notification of the app (scheduled or already shown) when it is created.
// The game schedules none of its own; placed in the loading scene, it runs at every start.

#include "engine/core/Component.h"

namespace game {

class NotificationWrapper : public engine::Component {
public:
    void Awake() override { CancelAllNotifications(); }
    /// Forwards to the platform's cancel-all.
    static void CancelAllNotifications();
};

}  // namespace game
