/*
 * Forwards the frame loop's calls straight to the window and keeps no state between them.
 */
#include "app/WindowFrameSource.h"

#include "engine/window/Window.h"

namespace app {

void WindowFrameSource::Pump() {
    _window.PumpEvents();
}

void WindowFrameSource::Present() {
    _window.Present();
}

bool WindowFrameSource::Closed() const {
    return _window.QuitRequested();
}

}  // namespace app
