/*
 * Holds the building blocks of the room generator and the check that a room can be played. Small
 * functions build JSON for materials, meshes, components and objects; PropBuilder hangs these
 * under one root and records a Solid for each collider it adds. InFlightPlane then drops the
 * solids the bottle cannot meet, and CheckRoute flies a list of kicks against a list of solids.
 * Drawing and planning agree just as long as colliders and solids are added together.
 */
#include "tools/rooms/RoomKit.h"

#include <cmath>
#include <cstdio>

namespace rooms {

namespace {

// How far from a top's edge a landing still counts as safe, and the step the route check follows
// the flight at (finer than the game's physics step, to find where the flight meets a top).
constexpr float EDGE_MARGIN = 0.12f;
constexpr float STEP = 0.002f;

// Takes doubles throughout, so counts are passed as double and printed with %.0f. Text beyond 159
// characters is cut off.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

}  // namespace

// Rounds to thousandths so that float noise from sums does not reach the templates; 0.1234 becomes
// 0.123. The recorded solids keep the unrounded values.
Json V(float x, float y, float z) {
    auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return Json::array({r(x), r(y), r(z)});
}
Json V(Vec3 v) {
    return V(v.x, v.y, v.z);
}

// Without a texture both texture keys are left out and texScale has no effect.
Json Mat(const std::string& color, const Json& texture, std::array<float, 2> texScale, float smoothness) {
    Json m = {{"color", color}};
    if (!texture.is_null()) {
        m["texture"] = texture;
        m["textureScale"] = Json::array({texScale[0], texScale[1]});
    }
    m["smoothness"] = smoothness;
    return m;
}

Json WallMat(const std::string& color, const Json& texture, std::array<float, 2> texScale) {
    Json m = {{"shader", "Wall"}, {"color", color}, {"texture", texture}};
    m["textureScale"] = Json::array({texScale[0], texScale[1]});
    m["smoothness"] = 0.05f;
    m["rim"] = 0.05f;
    return m;
}

Json UnlitMat(const std::string& color) {
    return {{"shader", "Unlit"}, {"color", color}};
}

Json BoxMesh(Vec3 s) {
    return {{"shape", "box"}, {"size", V(s)}};
}
Json RoundedBoxMesh(Vec3 s, float radius) {
    return {{"shape", "roundedBox"}, {"size", V(s)}, {"radius", radius}, {"segments", 3}};
}
Json CylinderMesh(float radius, float height, int segments) {
    return {{"shape", "cylinder"}, {"radius", radius}, {"height", height}, {"segments", segments}};
}
Json SphereMesh(float radius) {
    return {{"shape", "sphere"}, {"radius", radius}, {"segments", 20}, {"rings", 12}};
}
Json CapsuleMesh(float radius, float height) {
    return {{"shape", "capsule"}, {"radius", radius}, {"height", height}, {"segments", 20}};
}
Json TorusMesh(float radius, float tube) {
    return {{"shape", "torus"}, {"radius", radius}, {"tube", tube}, {"segments", 32}, {"sides", 12}};
}

Json Renderer(const Json& mesh, const Json& material) {
    return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", material}};
}

Json BoxColliderComp(Vec3 size, Vec3 center, bool trigger) {
    Json c = {{"type", "BoxCollider"}, {"size", V(size)}};
    if (center.x != 0 || center.y != 0 || center.z != 0) c["center"] = V(center);
    if (trigger) c["isTrigger"] = true;
    return c;
}

// Zero position, zero rotation and empty components are left out, which keeps the templates short.
// Code that reads an object back must expect these keys to be absent.
Json Object(const std::string& name, Vec3 position, Json components, Vec3 rotation) {
    Json o = {{"name", name}};
    if (position.x != 0 || position.y != 0 || position.z != 0) o["position"] = V(position);
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) o["rotation"] = V(rotation);
    if (!components.empty()) o["components"] = std::move(components);
    return o;
}

void AddChild(Json& parent, Json child) {
    if (!parent.contains("children")) parent["children"] = Json::array();
    parent["children"].push_back(std::move(child));
}

const char* SoundOf(Material material) {
    switch (material) {
        case Material::Wood:
            return "WoodKnock";
        case Material::Metal:
            return "MetalClang";
        case Material::Plastic:
            return "plasticDrop";
        case Material::Glass:
            return "GlassClink";
        case Material::Cloth:
            return "SoftThump";
        case Material::Rubber:
            return "Tire";
    }
    return "default";
}

PropBuilder::PropBuilder(std::string n) : name(std::move(n)) {
    // Uses the member, because the parameter n has been moved from by now.
    root = Object(name, {});
}

Json& PropBuilder::Deco(const std::string& n, Vec3 c, const Json& mesh, const Json& material, Vec3 rotation) {
    AddChild(root, Object(n, c, Json::array({Renderer(mesh, material)}), rotation));
    // The reference points into the children array and may dangle once another part is added, so
    // finish with it before the next Deco, Block or Collider call.
    return root["children"].back();
}

// The rounding affects the mesh alone; the collider and the recorded solid keep the full box with
// sharp edges.
Json& PropBuilder::Block(const std::string& n, Vec3 c, Vec3 s, const Json& material, float rounding) {
    Json mesh = rounding > 0 ? RoundedBoxMesh(s, rounding) : BoxMesh(s);
    AddChild(root, Object(n, c, Json::array({Renderer(mesh, material), BoxColliderComp(s)})));
    Record(c, s);
    return root["children"].back();
}

void PropBuilder::Collider(const std::string& n, Vec3 c, Vec3 s) {
    AddChild(root, Object(n, c, Json::array({BoxColliderComp(s)})));
    Record(c, s);
}

void PropBuilder::Record(Vec3 c, Vec3 s) {
    // Turns centre and size into bounds: centre 0.6 and height 1.2 give 0 to 1.2. The flag marks
    // the top as landable.
    solids.push_back(
        {c.x - s.x / 2, c.x + s.x / 2, c.y - s.y / 2, c.y + s.y / 2, true, c.z - s.z / 2, c.z + s.z / 2});
}

std::vector<Solid> InFlightPlane(const std::vector<Solid>& solids, const game::BottleFlight::Params& flight) {
    // Only what reaches into the plane of flight can stop the bottle.
    const float halfDepth = flight.box.z / 2;
    // Keeps a solid whose z range touches the bottle's depth, edges included. With a half depth of
    // 0.1, a solid from -0.4 to 0.6 stays and one from 0.3 to 0.5 goes.
    std::vector<Solid> in;
    for (const Solid& s : solids)
        if (!(s.z0 > halfDepth || s.z1 < -halfDepth)) in.push_back(s);
    return in;
}

// Follows the bottle kick by kick, x being its middle and y its bottom. True is returned just when
// the last kick reaches the finish; a fall, a side hit, an unsafe landing or a kick too many ends
// the check with the reason in the report.
bool CheckRoute(const game::BottleFlight::Params& flight, const std::vector<Solid>& solids, float spawnX,
                float spawnY, const std::vector<Kick>& kicks, float finishX, std::string& report,
                std::vector<std::array<float, 2>>* apexes, std::vector<std::array<float, 2>>* landings) {
    const float halfWidth = flight.box.x / 2, height = flight.box.y;
    float x = spawnX, y = spawnY;
    report += Format("  spawn at %.2f, %.2f\n", x, y);
    // What carried the bottle away (a table that dropped under it) is no longer where it stood.
    std::vector<bool> gone(solids.size(), false);
    for (size_t k = 0; k < kicks.size(); ++k) {
        if (kicks[k].carryX != 0 || kicks[k].carryY != 0) {
            x += kicks[k].carryX;
            y += kicks[k].carryY;
            report += Format("  carried to %.2f, %.2f\n", x, y);
            for (size_t i = 0; i < solids.size(); ++i) {
                const Solid& s = solids[i];
                // Strict comparisons, so a solid that merely touches the bottle at its new place
                // stays; one it now overlaps is ignored for the rest of the route.
                if (x + halfWidth > s.x0 && x - halfWidth < s.x1 && y < s.y1 && y + height > s.y0)
                    gone[i] = true;
            }
        }
        game::BottleFlight::FreeFlight f(flight, {x, y});
        f.Kick();
        float t = 0;
        bool second = kicks[k].secondTap > 0, landed = false;
        float apexY = y, apexX = x;
        while (!landed) {
            // The delay counts from the first kick of this flight, and zero or less means no
            // second tap. A landing before that moment drops the tap.
            if (second && t >= kicks[k].secondTap) {
                f.Kick();
                second = false;
            }
            const float px = x, py = y;
            f.Step(STEP);
            x = f.position.x;
            y = f.position.y;
            t += STEP;
            if (y > apexY) {
                apexY = y;
                apexX = x;
            }
            if (x + halfWidth >= finishX) {
                report += Format("  kick %.0f reaches the finish at %.2f, %.2f\n", double(k + 1), x, y);
                if (apexes) apexes->push_back({apexX, apexY});
                // With kicks left the comma expression adds a note and yields false, so a route
                // with spare kicks is refused.
                return k + 1 == kicks.size() || (report += "  (kicks left over)\n", false);
            }
            if (y < 0) {
                report += Format("  kick %.0f falls to the floor at x %.2f\n", double(k + 1), x);
                return false;
            }
            for (size_t i = 0; i < solids.size(); ++i) {
                if (gone[i]) continue;
                const Solid& s = solids[i];
                // Touching does not count as overlap, so a bottle resting exactly on a top can
                // start its next flight from there.
                const bool overlaps =
                    x + halfWidth > s.x0 && x - halfWidth < s.x1 && y < s.y1 && y + height > s.y0;
                if (!overlaps) continue;
                // A landing needs a falling bottle that was at most 0.02 below the top one step
                // earlier. For a top at 1.2, coming from 1.205 lands, while coming from 1.15 is a
                // side hit. The first overlapping solid in the list decides.
                if (f.velocity.y < 0 && py >= s.y1 - 0.02f && s.landable) {
                    y = s.y1;
                    // Shifted before the edge test, so both that test and the next kick use the
                    // place where the bottle really comes to rest.
                    x -= game::BottleFlight::LANDING_SHORTFALL;
                    landed = true;
                    // A top from -0.45 to 0.45 is safe from -0.33 to 0.33; one narrower than 0.24
                    // has no safe spot.
                    const bool safe = x >= s.x0 + EDGE_MARGIN && x <= s.x1 - EDGE_MARGIN;
                    report += Format("  kick %.0f lands at %.2f on a top at %.2f", double(k + 1), x, s.y1);
                    report += Format(" [%.2f .. %.2f]\n", s.x0, s.x1);
                    if (!safe) {
                        report += "  too close to the edge\n";
                        return false;
                    }
                    break;
                }
                report += Format("  kick %.0f hits a side at %.2f, %.2f\n", double(k + 1), px, py);
                return false;
            }
        }
        // A kick that reaches the finish adds an apex but no landing, so a successful route has
        // one landing fewer than kicks.
        if (apexes) apexes->push_back({apexX, apexY});
        if (landings) landings->push_back({x, y});
    }
    report += "  the last kick does not reach the finish\n";
    return false;
}

}  // namespace rooms
