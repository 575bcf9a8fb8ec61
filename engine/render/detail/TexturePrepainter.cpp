#include "engine/render/detail/TexturePrepainter.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <chrono>
#include <system_error>

namespace engine::detail {

TexturePrepainter::~TexturePrepainter() {
    if (_job.valid()) _job.wait();
}

void TexturePrepainter::Start(const std::shared_ptr<const Texture>& texture) {
    if (!Idle() || !texture || _noThread) return;
    std::function<std::vector<uint8_t>()> paint = texture->Painter();
    if (!paint) return;
    // The painter is copied, so the texture may go while the worker runs. Running it there is safe
    // because a recipe painter is a pure function of what it captured by value when the texture
    // was made (sizes, colours, seeds), which nothing changes afterwards; it touches no texture,
    // and its pixels reach the texture only on the main thread (TakeFinished).
    try {
        _job = std::async(std::launch::async, std::move(paint));
    } catch (const std::system_error& e) {
        // No thread to be had: the texture is painted by its first draw, as without this.
        Log::Warning("Textures are not painted ahead: {}", e.what());
        _noThread = true;
        return;
    }
    _texture = texture;
}

void TexturePrepainter::Queue(const std::shared_ptr<const Texture>& texture) {
    if (texture && texture->Painter()) _queue.push_back(texture);
}

bool TexturePrepainter::StartQueued() {
    while (Idle() && !_queue.empty()) {
        const std::shared_ptr<const Texture> texture = _queue.front().lock();
        _queue.pop_front();
        if (!texture || texture->HoldsPixels()) continue;
        if (!_noThread) Start(texture);
        if (!Idle()) return true;
        // No worker: painted here, one a call, so a frame paints no more than one.
        if (_noThread && texture->PaintAhead()) return true;
    }
    return false;
}

std::shared_ptr<const Texture> TexturePrepainter::TakeFinished() {
    if (!_job.valid() || _job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    std::vector<uint8_t> pixels = _job.get();
    std::shared_ptr<const Texture> texture = _texture.lock();
    _texture.reset();
    if (texture) texture->AdoptPixels(std::move(pixels));
    return texture;
}

}  // namespace engine::detail
