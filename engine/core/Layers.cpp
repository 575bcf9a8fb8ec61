/*
 * Holds the layer names and a 32-bit collision mask per layer in one table shared by the whole
 * program. Queries with a layer outside the range give an empty result, and changes to one are
 * ignored.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, Layers::COUNT> names;
    std::array<uint32_t, Layers::COUNT> masks;
    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[Layers::DEFAULT] = "Default";
        names[Layers::TRANSPARENT_FX] = "TransparentFX";
        names[Layers::IGNORE_RAYCAST] = "Ignore Raycast";
        names[Layers::GROUND] = "Ground";
        names[Layers::WATER] = "Water";
        names[Layers::UI] = "UI";
        names[Layers::IGNORE_COLLISION] = "IgnoreCollision";
        // All bits set: every pair of layers collides until SetCollides turns it off.
        masks.fill(0xffffffffu);
    }
};

// Built on first use, so it is ready even for calls made during static initialization.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& t = Table();
    // Unnamed layers are skipped, so an empty name gives -1. If two layers share a name, the lower
    // index wins.
    for (int i = 0; i < COUNT; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Table().names[layer];
}

bool Layers::Define(int layer, std::string_view name) {
    // Layers below FIRST_FREE cannot be renamed.
    if (layer < FIRST_FREE || layer >= COUNT) return false;
    Table().names[layer] = std::string(name);
    return true;
}

bool Layers::Collides(int a, int b) {
    if (a < 0 || a >= COUNT || b < 0 || b >= COUNT) return false;
    return (Table().masks[a] & Bit(b)) != 0;
}

// Sets both directions, which lets Collides look at only one mask.
void Layers::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a >= COUNT || b < 0 || b >= COUNT) return;
    auto& m = Table().masks;
    if (collide) {
        m[a] |= Bit(b);
        m[b] |= Bit(a);
    } else {
        m[a] &= ~Bit(b);
        m[b] &= ~Bit(a);
    }
}

uint32_t Layers::CollisionMask(int layer) {
    if (layer < 0 || layer >= COUNT) return 0;
    return Table().masks[layer];
}

void Layers::Reset() {
    Table().Reset();
}

}  // namespace engine
