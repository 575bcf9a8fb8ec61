#pragma once
// Paints recipe textures (Texture::CreateDeferred) ahead of their first draw, one at a time on a
// worker thread. Painting a 256 x 256 wallpaper or wood grain takes 10 ms or more; done on the
// frame that first draws it, that frame would be twice as long as the others.
//
// The render system starts one texture whenever the painter is idle (a deferred texture of a
// renderer that the device does not hold yet) and, once TakeFinished hands the texture back with
// its pixels, puts it on the device. A texture that is drawn before its pixels come back is
// painted by the draw as before and the worker's pixels are dropped; one that is destroyed
// meanwhile is simply let go. Main thread only (the painter itself runs on the worker).
//
// Textures asked for ahead (Queue: the next level's, while the result screens show) go first, in
// the order asked. Without a worker (none could be started, or made without one) a queued texture
// is painted on the calling thread instead, one per StartQueued, as before there was a worker.

#include <deque>
#include <future>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::detail {

class TexturePrepainter {
public:
    /// worker false: never starts a thread, paints queued textures on the calling thread.
    explicit TexturePrepainter(bool worker = true) : _noThread(!worker) {}
    /// Waits for a texture still being painted.
    ~TexturePrepainter();
    TexturePrepainter(const TexturePrepainter&) = delete;
    TexturePrepainter& operator=(const TexturePrepainter&) = delete;

    /// Nothing being painted now.
    bool Idle() const { return !_job.valid(); }
    /// Paints `texture` on the worker; ignored unless idle and the texture has a painter. When no
    /// thread can be started it says so once and starts none from then on.
    void Start(const std::shared_ptr<const Texture>& texture);
    /// Paints `texture` soon: the next StartQueued that finds the painter idle starts it.
    void Queue(const std::shared_ptr<const Texture>& texture);
    /// When idle, starts the first queued texture that still needs its pixels (or, without a
    /// worker, paints it here). True when one was started or painted.
    bool StartQueued();
    /// The texture started last, holding its new pixels, once the worker is done with it; nullptr
    /// while it works, when idle, or when the texture is gone (then idle again).
    std::shared_ptr<const Texture> TakeFinished();

private:
    std::weak_ptr<const Texture> _texture;
    std::deque<std::weak_ptr<const Texture>> _queue;
    std::future<std::vector<uint8_t>> _job;
    bool _noThread = false;  // no worker could be started: tried no more
};

}  // namespace engine::detail
