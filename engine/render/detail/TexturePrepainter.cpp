#include "engine/render/detail/TexturePrepainter.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <chrono>
#include <system_error>

namespace engine::detail {

TexturePrepainter::~TexturePrepainter() {
    if (_job.valid()) _job.wait();
}

void TexturePrepainter::Start(const std::shared_ptr<Texture>& texture) {
    if (!Idle() || !texture || _noThread) return;
    std::function<std::vector<uint8_t>()> paint = texture->Painter();
    if (!paint) return;
    // The painter is copied, so the texture may go while the worker runs.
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

std::shared_ptr<Texture> TexturePrepainter::TakeFinished() {
    if (!_job.valid() || _job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    std::vector<uint8_t> pixels = _job.get();
    std::shared_ptr<Texture> texture = _texture.lock();
    _texture.reset();
    if (texture) texture->AdoptPixels(std::move(pixels));
    return texture;
}

}  // namespace engine::detail
