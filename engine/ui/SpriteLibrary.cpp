/*
 * Turns sprite names into rectangles on shared texture pages, painting each name once. Get looks
 * in its cache first; on a miss ParseName splits the name, Paint runs a registered painter or the
 * built-in shapes, and Pack finds room on a page and records how the item was made. Repaint uses
 * those records to draw a page again in the same places. The painters live in one table for the
 * whole process, apart from any library object, so names can be registered before the shared
 * library exists.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/detail/BuiltInShapes.h"

#include <algorithm>
#include <charconv>

namespace engine::ui {

namespace {

constexpr int PAGE_SIZE = 1024;

// "rounded:24:6" -> "rounded", {24, 6}; false when a parameter is not a number.
bool ParseName(std::string_view name, std::string_view& base, std::vector<float>& params) {
    // base points into name, so it is valid only as long as the caller's text. "rounded" gives no
    // parameters and succeeds.
    const size_t colon = name.find(':');
    base = name.substr(0, colon);
    params.clear();
    if (colon == std::string_view::npos) return true;
    std::string_view rest = name.substr(colon + 1);
    while (true) {
        const size_t next = rest.find(':');
        const std::string_view part = rest.substr(0, next);
        float v = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole part must be a number: "rounded:24px" fails because parsing stops early, and
        // "rounded:" because the part is empty.
        if (ec != std::errc() || ptr != part.data() + part.size()) return false;
        params.push_back(v);
        if (next == std::string_view::npos) return true;
        rest = rest.substr(next + 1);
    }
}

std::map<std::string, SpriteLibrary::Painter, std::less<>>& Painters() {
    // Being local, the table is built on first use, so registering during static initialisation
    // works. std::less<> allows lookups by string_view without making a string.
    static std::map<std::string, SpriteLibrary::Painter, std::less<>> painters;
    return painters;
}

const SpriteLibrary::Painter* RegisteredPainter(std::string_view base) {
    auto it = Painters().find(base);
    return it == Painters().end() ? nullptr : &it->second;
}

bool Paint(std::string_view base, const std::vector<float>& params, const SpriteLibrary::Painter* painter,
           PaintedShape& shape) {
    if (!painter) return detail::PaintBuiltInShape(base, params, shape);
    // A custom painter must return exactly four bytes per pixel, 16384 for 64 by 64; any other
    // amount is refused, since the page write relies on that size.
    shape = (*painter)(params);
    const bool drawn = shape.width > 0 && shape.height > 0 &&
                       shape.rgba.size() == size_t(shape.width) * size_t(shape.height) * 4;
    if (!drawn) Log::Warning("ui: the painter of sprite '{}' drew no pixels", base);
    return drawn;
}

}  // namespace

const std::vector<std::string>& SpriteLibrary::BuiltInNames() {
    return detail::BuiltInShapeNames();
}

void SpriteLibrary::Register(const std::string& name, Painter painter) {
    const auto& builtIn = BuiltInNames();
    // A name with a colon could never be found, as ParseName cuts at the first one. Built-in names
    // are refused because Paint prefers a registered painter and would replace the shape.
    if (name.empty() || name.find(':') != std::string::npos ||
        std::find(builtIn.begin(), builtIn.end(), name) != builtIn.end()) {
        Log::Warning("ui: cannot register a sprite named '{}': the name is built in or not a plain name",
                     name);
        return;
    }
    if (!painter) {
        Log::Warning("ui: sprite '{}' registered without a painter; ignored", name);
        return;
    }
    Painters()[name] = std::move(painter);
}

std::vector<std::string> SpriteLibrary::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Painters()) names.push_back(name);
    return names;
}

bool SpriteLibrary::IsKnown(std::string_view name) {
    if (name.empty()) return true;
    std::string_view base;
    std::vector<float> params;
    // Only the base name and the form of the numbers are checked; nothing is painted, so a
    // registered painter may still fail in Get.
    if (!ParseName(name, base, params)) return false;
    for (auto& n : BuiltInNames())
        if (n == base) return true;
    return Painters().contains(base);
}

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() {
    PaintedShape white;
    detail::PaintBuiltInShape("white", {}, white);
    // White is packed before anything else because Get copies _white for names it cannot draw.
    _white = Pack(white, "white", {});
    // Sample the middle of the white block so filtering never reaches its neighbours.
    const glm::vec2 mid = (_white.uvMin + _white.uvMax) * 0.5f;
    _white.uvMin = _white.uvMax = mid;
    _sprites.emplace("white", _white);
    _sprites.emplace("", _white);
}

Sprite SpriteLibrary::Pack(const PaintedShape& shape, std::string_view base,
                           const std::vector<float>& params) {
    const int width = shape.width, height = shape.height;
    const glm::vec4 border = shape.border;
    std::optional<glm::ivec2> at;
    // Takes the first page with room. A 64 by 64 shape at (128, 0) on a 1024 page gets uvs from
    // (0.125, 0) to (0.1875, 0.0625).
    for (size_t i = 0; i < _pages.size(); ++i)
        if (const auto& page = _pages[i]; (at = page->Allocate(width, height))) {
            page->Write(at->x, at->y, width, height, shape.rgba.data());
            const Painter* painter = RegisteredPainter(base);
            // Keeps a copy of the painter, so a later Register under the same name does not alter
            // what this place is repainted with.
            _packed[i].push_back(
                {*at, {width, height}, std::string(base), params, painter ? *painter : Painter()});
            Sprite s;
            s.atlas = page->Id();
            s.uvMin = glm::vec2(*at) / glm::vec2(page->Width(), page->Height());
            s.uvMax = glm::vec2(*at + glm::ivec2(width, height)) / glm::vec2(page->Width(), page->Height());
            s.size = glm::vec2(width, height);
            s.border = border;
            return s;
        }
    // A shape too big for the usual page gets a larger one of its own size: 2000 by 100 makes a
    // page 2002 on each side.
    const int side = std::max(PAGE_SIZE, std::max(width, height) + 2);
    _pages.push_back(std::make_unique<TextureAtlas>(side, side, UiTextureFormat::Rgba8));
    // _packed must grow together with _pages, since both use the same index.
    _packed.emplace_back();
    const size_t page = _pages.size() - 1;
    // The page is captured by index because _packed may move its elements as it grows. The
    // captured this means the library must stay at its address while its pages live.
    _pages.back()->SetRepaint([this, page](TextureAtlas& atlas) { Repaint(page, atlas); });
    // Runs the search again, which now reaches the new page; this relies on an empty page having
    // room for the shape.
    return Pack(shape, base, params);
}

void SpriteLibrary::Repaint(size_t page, TextureAtlas& atlas) const {
    for (const PackedItem& item : _packed[page]) {
        PaintedShape shape;
        // Existing uvs still point at the old place, so a result of another size is skipped rather
        // than written over its neighbours. Painters should give the same picture for the same
        // numbers.
        if (Paint(item.base, item.params, item.painter ? &item.painter : nullptr, shape) &&
            glm::ivec2(shape.width, shape.height) == item.size)
            atlas.Write(item.at.x, item.at.y, shape.width, shape.height, shape.rgba.data());
    }
}

const Sprite& SpriteLibrary::Get(std::string_view name) {
    // The cache goes by full spelling, so "rounded:24" and "rounded:24.0" are painted and packed
    // separately. References stay valid as the map grows.
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    std::string_view base;
    std::vector<float> params;
    PaintedShape shape;
    if (!ParseName(name, base, params) || !Paint(base, params, RegisteredPainter(base), shape)) {
        Log::Warning("ui: there is no sprite named '{}'; showing plain white", name);
        return _sprites.emplace(std::string(name), _white).first->second;
    }
    return _sprites.emplace(std::string(name), Pack(shape, base, params)).first->second;
}

}  // namespace engine::ui
