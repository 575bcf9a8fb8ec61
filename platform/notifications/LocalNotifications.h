#pragma once
// The app's local notifications. The desktop has no notification centre of ours, so the stand-in
// keeps the app's notifications in memory: the ones scheduled for later and the ones already
// shown, so that a cancel-all can be observed. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class LocalNotifications {
public:
    struct Notification {
        std::string title;
        std::string body;
        bool shown = false;  // delivered already (false: scheduled for later)
    };

    /// Removes every notification of the app, scheduled or shown. Fire-and-forget.
    static void CancelAll();

    /// Adds a notification, as an earlier run of the game would have left it (tests).
    static void AddForTests(Notification notification);
    static size_t PendingCount();
    static size_t ShownCount();
    /// How many times CancelAll was called since the last ResetForTests.
    static int CancelAllCalls();
    static void ResetForTests();
};

}  // namespace platform
