#include "engine/render/detail/TexturePrepainter.h"

#include "engine/render/Texture.h"

#include <chrono>

namespace engine::detail {

TexturePrepainter::~TexturePrepainter() {
    if (_job.valid()) _job.wait();
}

void TexturePrepainter::Start(const std::shared_ptr<Texture>& texture) {
    if (!Idle() || !texture) return;
    std::function<std::vector<uint8_t>()> paint = texture->Painter();
    if (!paint) return;
    _texture = texture;
    // The painter is copied, so the texture may go while the worker runs.
    _job = std::async(std::launch::async, std::move(paint));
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
