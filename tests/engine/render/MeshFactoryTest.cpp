/*
 * Checks generated meshes by their geometry instead of comparing them with stored vertex lists.
 * Closed convex shapes share one parameterised test, because a single rule about the centre tells
 * outside from inside for all of them. The lathe and the torus need rules of their own, for split
 * edges and for a hole in the middle. The last test covers the JSON route into the same factory:
 * equal descriptions share a mesh, and bad ones return nothing and explain why.
 */
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    // A function, not a finished mesh, so that the shape is built inside the running test and not
    // while the cases are being registered.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;  // expected bounds size
};

// Every closed convex primitive: indices in range, unit normals, every triangle facing away from
// the centre (outwards), normals agreeing with the faces they belong to, and the right size.
class ConvexPrimitive : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ConvexPrimitive, IsClosedOutwardFacingAndSized) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    const glm::vec3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    const glm::vec3 center = mesh->LocalBounds().Center();
    for (const MeshVertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        ASSERT_LT(mesh->indices[i + 2], mesh->vertices.size());
        const MeshVertex& a = mesh->vertices[mesh->indices[i]];
        const MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
        const MeshVertex& d = mesh->vertices[mesh->indices[i + 2]];
        // The winding order decides where this points: corners running counter-clockwise as seen
        // from outside give an outward normal. Its length is twice the triangle's area.
        const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
        // A triangle with no area, such as one with two corners at the same place, has no
        // direction to test, and normalising its zero vector below would give NaN.
        if (glm::length(n) < 1e-9f) continue;
        const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
        // Holds for each face of a convex shape, since the centre lies behind all of them. A shape
        // with a hollow or a hole would fail here even when built correctly, so it doesn't belong
        // in this suite.
        EXPECT_GT(glm::dot(n, centroid - center), 0.0f)
            << c.name << " triangle " << i / 3 << " faces inwards";
        // A cosine of 0.3 allows about 72 degrees between face and averaged normals. Smooth
        // shading tilts normals away from the flat face, so a stricter bound could reject curved
        // shapes.
        EXPECT_GT(glm::dot(glm::normalize(n), glm::normalize(a.normal + b.normal + d.normal)), 0.3f)
            << c.name << " triangle " << i / 3 << " has normals against its face";
    }
}

// The expected sizes also fix what the arguments mean: the capsule's 1.5 is its whole height with
// both caps, and a rounded box keeps its outer size because the radius is taken from inside. The
// last argument turns each name into part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ConvexPrimitive,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                    return MeshFactory::Box({1, 2, 3});
                                },
                                {1, 2, 3}},
                      ShapeCase{"sphere", [] { return MeshFactory::Sphere(0.5f); }, {1, 1, 1}},
                      ShapeCase{"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f); }, {1, 2, 1}},
                      ShapeCase{"cone", [] { return MeshFactory::Cone(0.5f, 1.0f); }, {1, 1, 1}},
                      ShapeCase{
                          "capsule", [] { return MeshFactory::Capsule(0.25f, 1.5f); }, {0.5f, 1.5f, 0.5f}},
                      ShapeCase{"roundedBox",
                                [] {
                                    return MeshFactory::RoundedBox({2, 1, 1}, 0.2f);
                                },
                                {2, 1, 1}},
                      ShapeCase{"roundedBoxFullyRound",
                                [] {
                                    // The radius is half the edge, the limit where no flat part is
                                    // left and the box becomes a ball 1 unit across.
                                    return MeshFactory::RoundedBox({1, 1, 1}, 0.5f);
                                },
                                {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, BottleLatheKeepsItsBaseEdgeSharpAndItsShoulderSmooth) {
    // Bottom centre, base edge (sharp), body, rounded shoulder, neck, top centre.
    const std::vector<glm::vec2> profile = {{0, 0},        {0.3f, 0},    {0.3f, 0.6f}, {0.27f, 0.68f},
                                            {0.2f, 0.74f}, {0.1f, 0.8f}, {0.1f, 1.0f}, {0, 1.0f}};
    auto mesh = MeshFactory::Lathe(profile, 24);
    // Twice the widest profile radius of 0.3.
    EXPECT_NEAR(mesh->LocalBounds().Size().x, 0.6f, 1e-3f);
    EXPECT_NEAR(mesh->LocalBounds().max.y, 1.0f, 1e-5f);
    int downAtEdge = 0, outAtEdge = 0, atShoulder = 0;
    for (const MeshVertex& v : mesh->vertices) {
        // Picks out the profile point {0.3, 0}, where the flat bottom meets the upright body.
        if (std::abs(v.position.y) < 1e-5f &&
            std::abs(glm::length(glm::vec2(v.position.x, v.position.z)) - 0.3f) < 1e-4f) {
            if (v.normal.y < -0.99f) ++downAtEdge;
            if (std::abs(v.normal.y) < 1e-3f) ++outAtEdge;
        }
        // The height of the profile point {0.27, 0.68}, which no other point shares.
        if (std::abs(v.position.y - 0.68f) < 1e-5f) {
            ++atShoulder;
            EXPECT_GT(v.normal.y, 0.05f);  // blended between the body and the shoulder slope
        }
    }
    EXPECT_GT(downAtEdge, 0) << "the base edge needs vertices facing down";
    EXPECT_GT(outAtEdge, 0) << "and vertices facing out: a sharp edge";
    // 24 segments need 25 vertices, as the first position is repeated to close the ring. A joint
    // split like the base edge would give 50.
    EXPECT_EQ(atShoulder, 25) << "a smooth joint has one ring of vertices";
}

TEST(MeshFactory, TorusIsAClosedLoopAroundY) {
    auto mesh = MeshFactory::Torus(0.5f, 0.1f, 16, 8);
    const glm::vec3 size = mesh->LocalBounds().Size();
    // Across: 2 * (0.5 + 0.1) = 1.2. The height is the tube's thickness alone, 2 * 0.1.
    EXPECT_NEAR(size.x, 1.2f, 1e-3f);
    EXPECT_NEAR(size.y, 0.2f, 1e-3f);
    // Each triangle faces away from the tube's centre circle.
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3 a = mesh->vertices[mesh->indices[i]].position,
                        b = mesh->vertices[mesh->indices[i + 1]].position,
                        c = mesh->vertices[mesh->indices[i + 2]].position;
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // The nearest point on the tube's centre circle, found by dropping the height and scaling
        // the direction to the ring radius. The mesh's own centre would not do, since the inner
        // side of the tube rightly faces it.
        const glm::vec3 ring = glm::normalize(glm::vec3(centroid.x, 0, centroid.z)) * 0.5f;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centroid - ring), 0.0f);
    }
}

TEST(MeshFactory, DescriptionsShareMeshesAndNameTheirMistakes) {
    std::string error;
    auto a = MeshFactory::FromDescription(nlohmann::json::parse(R"({"shape":"box","size":[1,2,3]})"), error);
    auto b = MeshFactory::FromDescription(nlohmann::json::parse(R"({"shape":"box","size":[1,2,3]})"), error);
    ASSERT_TRUE(a);
    // Two separately parsed descriptions yield the same mesh object, so changing one holder's mesh
    // changes it for the other.
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a->LocalBounds().Size().z, 3.0f, 1e-5f);
    EXPECT_TRUE(MeshFactory::FromDescription("sphere", error));

    // Each message is a fragment that the error must contain. Values such as 1e10 and -1e300 don't
    // fit an int, so the range has to be checked on the number as parsed, before any conversion.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"shape":"teapot"})", "unknown mesh shape 'teapot'"},
        {R"({"shape":"box","sizes":[1,1,1]})", "unknown mesh setting 'sizes'"},
        {R"({"shape":"box","size":[1,1]})", "'size' must be a list of 3 numbers"},
        {R"({"shape":"sphere","radius":-1})", "'radius' must be at least"},
        {R"({"shape":"cylinder","segments":1e10})", "'segments' is 10000000000.0; it must be from 3 to 256"},
        {R"({"shape":"roundedBox","segments":9935})", "'segments' is 9935; it must be from 1 to 256"},
        {R"({"shape":"sphere","rings":-1e300})", "'rings' is -1e+300; it must be from 3 to 256"},
        {R"({"shape":"torus","sides":2.5})", "'sides' must be a whole number"},
        {R"({"shape":"lathe","segments":"many","profile":[[0.1,0],[0.2,1]]})",
         "'segments' must be a whole number"},
        {R"({"shape":"lathe","profile":[[0.1,0]]})", "at least two [radius, height] points"},
        {R"({"shape":"lathe","profile":[[0.1,0],[0.2]]})", "each profile point is [radius, height]"},
        {R"([1,2])", "a mesh is a shape name or an object"},
    };
    for (auto [json, message] : bad) {
        // Without this, a message left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(MeshFactory::FromDescription(nlohmann::json::parse(json), error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " gave: " << error;
    }
}

}  // namespace
}  // namespace engine
