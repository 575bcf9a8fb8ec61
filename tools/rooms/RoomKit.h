#pragma once
// Building blocks of the room generator: JSON objects for parts, materials and colliders, the
// furniture catalogue entry (a template file with the tops a bottle can land on), and a flight
// check that follows the bottle's kicks across a room's tops.
//
// Conventions of every template written here: x runs along the row of rooms, y up (the floor's
// top is y = 0), z away from the camera; the bottle flies in the plane z = 0, so every top it may
// land on covers z = 0 and the back wall stands at z = WALL_Z. Prop roots stand on the floor at
// their centre.

#include "game/core/BottleFlight.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace rooms {

using Json = nlohmann::ordered_json;

constexpr float WALL_Z = 1.0f;  // front face of the back wall
constexpr float WALL_HEIGHT = 12.0f;
constexpr float FLOOR_FRONT = -8.0f;  // the floor reaches this far towards the camera

/// A rectangle in the x-y plane of flight (z = 0), relative to its prop's root.
struct Solid {
    float x0, x1, y0, y1;
    bool landable = true;  // its top faces up and carries the bottle
    float z0 = 0, z1 = 0;  // its depth
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

Json V(float x, float y, float z);
Json V(Vec3 v);

/// A lit material with a colour and an optional texture recipe or name.
Json Mat(const std::string& color, const Json& texture = nullptr, std::array<float, 2> texScale = {1, 1},
         float smoothness = 0.25f);
Json WallMat(const std::string& color, const Json& texture, std::array<float, 2> texScale);
Json UnlitMat(const std::string& color);

Json BoxMesh(Vec3 size);
Json RoundedBoxMesh(Vec3 size, float radius);
Json CylinderMesh(float radius, float height, int segments = 28);
Json SphereMesh(float radius);
Json CapsuleMesh(float radius, float height);
Json TorusMesh(float radius, float tube);

Json Renderer(const Json& mesh, const Json& material);
Json BoxColliderComp(Vec3 size, Vec3 center = {}, bool trigger = false);

/// An object with a name, a position and optional rotation (Euler degrees) and components.
Json Object(const std::string& name, Vec3 position, Json components = Json::array(), Vec3 rotation = {});
void AddChild(Json& parent, Json child);

/// What a prop's part is made of, which decides the sound it makes when the bottle hits it (a
/// Sounds tag on each of its colliders, see SoundOf).
enum class Material { Wood, Metal, Plastic, Glass, Cloth, Rubber };

/// The bank's sound for things of that material.
const char* SoundOf(Material material);

/// A prop being built: its root object and the flight-plane rectangles of its colliders.
class PropBuilder {
public:
    explicit PropBuilder(std::string name);

    /// A visible part without collision.
    Json& Deco(const std::string& name, Vec3 center, const Json& mesh, const Json& material,
               Vec3 rotation = {});
    /// A visible box with a collider of the same size; its top is a landing surface when it
    /// covers the flight plane.
    Json& Block(const std::string& name, Vec3 center, Vec3 size, const Json& material, float rounding = 0.0f);
    /// An invisible collider (a top under a soft or round visual).
    void Collider(const std::string& name, Vec3 center, Vec3 size);

    Json root;
    std::vector<Solid> solids;  // every collider, also those behind the plane of flight
    std::string name;
    /// How far a bottle that lands on the prop is carried before it kicks on (a ride, a table
    /// that drops): added to where it stands.
    Vec3 carry;
    /// What the prop is made of; a part named in `partMaterials` is made of that instead.
    Material material = Material::Wood;
    std::vector<std::pair<std::string, Material>> partMaterials;

private:
    void Record(Vec3 center, Vec3 size);
};

/// One furniture template: the file it is written to, what the bottle meets in it, and its root
/// object as written.
struct PropInfo {
    std::string file;  // relative to assets/
    std::vector<Solid> solids;
    Json root;
    Vec3 carry = {};  // see PropBuilder::carry
};

/// A prop placed in a room: the solids moved by its position.
struct Placed {
    const PropInfo* prop;
    Vec3 at;
};

/// One step of a planned route: a kick from where the bottle stands, optionally a second tap
/// `secondTap` seconds later (0: none).
struct Kick {
    float secondTap = 0.0f;
    /// Where the bottle is carried (x, y) from where it landed before this kick (a ride).
    float carryX = 0.0f, carryY = 0.0f;
    /// The kick is a bouncer's throw, not a tap: it is followed like any kick, but played by no tap.
    bool thrown = false;
};

/// The solids that reach into the plane of flight of a bottle of that flight's box.
std::vector<Solid> InFlightPlane(const std::vector<Solid>& solids, const game::BottleFlight::Params& flight);

/// Follows the planned kicks from the spawn point over the room's solids (x in room space) with
/// the bottle's flight and box, and reports every landing; returns false (with the reason in
/// `report`) when a kick does not end on a top with room to spare, hits a side, or the last kick
/// does not pass `finishX`.
bool CheckRoute(const game::BottleFlight::Params& flight, const std::vector<Solid>& solids, float spawnX,
                float spawnY, const std::vector<Kick>& kicks, float finishX, std::string& report,
                std::vector<std::array<float, 2>>* apexes = nullptr,
                std::vector<std::array<float, 2>>* landings = nullptr);

}  // namespace rooms
