/*
 * Builds the materials and the door knob that the prop builders share, so that a finish is changed
 * in one place. The named constants are filled during start-up, in no fixed order relative to
 * other source files, so a namespace-scope value of another file must not be built from them.
 */
#include "tools/rooms/PropPalette.h"

namespace rooms {

const Json WHITE_GLAZE = Mat("#fbfbf8", nullptr, {1, 1}, 0.7f);
const Json CHROME = Mat("#d8dde3", nullptr, {1, 1}, 0.9f);
const Json GOLD = Mat("#f2c14e", nullptr, {1, 1}, 0.8f);
const Json DARK = Mat("#3b3f4a");
const Json RUBBER = Mat("#2a2a2e", nullptr, {1, 1}, 0.1f);

Json Wood(const std::string& light, const std::string& dark, float sx, float sy) {
    return Mat("#ffffff", Json{{"kind", "wood"}, {"planks", 3}, {"colors", {light, dark}}}, {sx, sy}, 0.2f);
}
Json Paint(const std::string& color) {
    return Mat(color, nullptr, {1, 1}, 0.35f);
}
Json Fabric(const std::string& a, const std::string& b) {
    return Mat("#ffffff", Json{{"kind", "noise"}, {"scale", 24}, {"octaves", 2}, {"colors", {a, b}}}, {1, 1},
               0.05f);
}
Json Striped(const std::string& a, const std::string& b, int count) {
    return Mat("#ffffff", Json{{"kind", "stripes"}, {"count", count}, {"colors", {a, b}}, {"vertical", true}},
               {1, 1}, 0.2f);
}

void Knob(PropBuilder& p, Vec3 at) {
    p.Deco("Knob", at, SphereMesh(0.045f), GOLD);
}

}  // namespace rooms
