#pragma once
// Meshes built in code: primitives centred on the origin and lathed profiles. Sizes are in world
// units; a segment count below its minimum is raised to that minimum.
//
// A description in a template names a shape and its sizes; equal descriptions share one mesh:
//   "box"  |  {"shape": "box", "size": [1, 2, 1]}
//   {"shape": "plane" | "quad", "size": [w, d]}        plane: x-z facing +y; quad: x-y facing -z
//   {"shape": "sphere", "radius": 0.5, "segments": 24, "rings": 16}
//   {"shape": "cylinder" | "cone", "radius": 0.5, "height": 1, "segments": 24}
//   {"shape": "capsule", "radius": 0.5, "height": 2, "segments": 24}    height from end to end
//   {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.1, "segments": 4}
//   {"shape": "torus", "radius": 0.5, "tube": 0.15, "segments": 32, "sides": 12}   around y
//   {"shape": "lathe", "profile": [[r, y], ...], "segments": 32, "smoothAngle": 40}

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <span>
#include <string>

namespace engine {

class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    /// In the x-z plane, facing +y; uv (0,0) at the -x,-z corner.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(1.0f));
    /// In the x-y plane, facing -z (towards a camera that looks along +z); uv (0,0) bottom left.
    static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// Axis along y, centred: from -height/2 to +height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// Axis along y; height is the whole length including both half-spheres (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A box whose edges and corners are rounded by radius (clamped to half the smallest side).
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.1f,
                                            int segments = 4);
    /// A ring around the y axis: radius to the middle of the tube, tube = the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32,
                                       int sides = 12);

    /// Turns a profile of (radius, height) points around the y axis. List the points from the
    /// bottom centre outwards and up, ending at the top centre for a closed solid (radius 0 at
    /// both ends); a profile whose last point equals its first is a closed loop (a torus). Where
    /// the profile bends by more than smoothAngleDegrees the edge stays sharp, elsewhere the
    /// shading is smooth. Fewer than two points give an empty mesh.
    static std::shared_ptr<Mesh> Lathe(std::span<const glm::vec2> profile, int segments = 32,
                                       float smoothAngleDegrees = 40.0f);

    /// A shared mesh from a description (see the top of this file); nullptr and error set when the
    /// description is not understood.
    static std::shared_ptr<Mesh> FromDescription(const nlohmann::json& description, std::string& error);
    /// Forgets the cached descriptions (their meshes live on while used).
    static void ClearCache();
};

}  // namespace engine
