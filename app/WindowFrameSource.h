#pragma once
// The window as a frame loop's source: each frame reads the window's events and shows the picture;
// the loop ends once the player has closed the window.

#include "engine/ui/FrameSource.h"

namespace engine {
class Window;
}

namespace app {

class WindowFrameSource : public engine::ui::FrameSource {
public:
    /// Not owned; must outlive the source.
    explicit WindowFrameSource(engine::Window& window) : _window(window) {}

    void Pump() override;
    void Present() override;
    bool Closed() const override;

private:
    engine::Window& _window;
};

}  // namespace app
