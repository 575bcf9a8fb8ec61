/*
 * Counts a request, then hands it to the installed handler or logs that there is none; the count
 * goes up first, so a handler that reads RequestCount finds its own request included.
 */
#include "game/ui/consent/AppToBack.h"

#include "engine/core/Log.h"

#include <utility>

namespace game {

void AppToBack::SetHandler(Handler handler) {
    _handler = std::move(handler);
}

void AppToBack::Request() {
    ++_requests;
    if (_handler)
        _handler();
    else
        engine::Log::Info("[AppToBack] nothing can move the game to the back here (no window)");
}

int AppToBack::RequestCount() {
    return _requests;
}

}  // namespace game
