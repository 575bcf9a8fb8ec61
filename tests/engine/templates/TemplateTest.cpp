/*
 * Tests how JSON templates become objects: registered fields are read, paths turn into references
 * inside the new copy, and faulty text gives an error that names the place. A Door component with
 * fields of many kinds serves as the probe; the fixture registers it and holds a library that
 * tests fill from strings. A World then instantiates from that library, while the peek test reads
 * files from a scratch directory without a World.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

enum class Mode { Slow = 0, Fast = 1 };

// The defaults differ from the values the copy test puts in its JSON, so a field left unread shows
// up there.
class Door : public Component {
public:
    float angle = 0;
    int count = 0;
    bool open = false;
    std::string title;
    glm::vec3 axis{0};
    glm::vec4 tint{1};
    Mode mode = Mode::Slow;
    Ref<GameObject> hinge;
    Ref<Door> twin;
    std::vector<Ref<GameObject>> knobs;
    TemplateRef shard;
};

// The names given here are the keys used in the JSON and in error messages such as 'Door.angle'. A
// key without an entry, such as "colour", is an error rather than being skipped. The enum's names
// are registered too, so that "Fast" can be read as 1.
void RegisterDoor() {
    RegisterEnum<Mode>({{"Slow", 0}, {"Fast", 1}});
    ComponentRegistry::Get()
        .Register<Door>("Door")
        .Field("angle", &Door::angle)
        .Field("count", &Door::count)
        .Field("open", &Door::open)
        .Field("title", &Door::title)
        .Field("axis", &Door::axis)
        .Field("tint", &Door::tint)
        .Field("mode", &Door::mode)
        .Field("hinge", &Door::hinge)
        .Field("twin", &Door::twin)
        .Field("knobs", &Door::knobs)
        .Field("shard", &Door::shard);
}

class TemplateTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so within one process the same names are registered
    // repeatedly, and the registry has to accept that.
    void SetUp() override { RegisterDoor(); }
    TemplateLibrary library{{"/nonexistent"}};
};

TEST_F(TemplateTest, CopyGetsEveryFieldAndReferencesPointIntoTheCopy) {
    // Knob.json goes in first, because Frame.json uses it both as a nested child and as the value
    // of shard, and loading fails when a template it names cannot be found.
    ASSERT_TRUE(library.AddFromJson("Knob.json", R"({"name": "Knob", "position": [0, 0.5, 0]})"));
    // Paths are read here from the root, Frame: "Leaf/Hinge" goes down two levels and "." is Frame
    // itself. Leaf gives its mode as the number 1, the other accepted form.
    ASSERT_TRUE(library.AddFromJson("Frame.json", R"({
        "name": "Frame", "tag": "Toaster", "layer": "Ground", "position": [1, 2, 3], "rotation": [0, 0, 90],
        "components": [{"type": "Door", "angle": 45.5, "count": 3, "open": true, "title": "Bath",
                        "axis": [0, 1, 0], "tint": "#ff000080", "mode": "Fast", "hinge": "Leaf/Hinge",
                        "twin": "Leaf", "knobs": ["Leaf/Knob", "."], "shard": "Knob.json"}],
        "children": [{"name": "Leaf", "components": [{"type": "Door", "mode": 1}],
                      "children": [{"name": "Hinge"}, {"template": "Knob.json", "scale": [2, 2, 2]}]}]
    })"));
    World world(&library);
    GameObject* a = world.Instantiate("Frame.json");
    GameObject* b = world.Instantiate("Frame.json");
    ASSERT_NE(a, nullptr);
    auto* door = a->GetComponent<Door>();
    EXPECT_FLOAT_EQ(door->angle, 45.5f);
    EXPECT_EQ(door->count, 3);
    EXPECT_TRUE(door->open);
    EXPECT_EQ(door->title, "Bath");
    EXPECT_EQ(door->axis, glm::vec3(0, 1, 0));
    // The last two hex digits of the tint are alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(door->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(door->mode, Mode::Fast);
    EXPECT_EQ(a->tag, "Toaster");
    EXPECT_EQ(a->layer(), Layers::GROUND);
    EXPECT_NEAR(a->transform().EulerAngles().z, 90.0f, 1e-3);
    // References resolve inside each copy, not into the other one.
    EXPECT_EQ(door->hinge.Get(), &a->transform().Find("Leaf/Hinge")->gameObject());
    // twin refers to a component: its path names the object Leaf, and the reference yields the
    // Door on it.
    EXPECT_EQ(door->twin.Get(), a->transform().Find("Leaf")->gameObject().GetComponent<Door>());
    ASSERT_EQ(door->knobs.size(), 2u);
    EXPECT_EQ(door->knobs[1].Get(), a);
    // b exists for this check: a reference resolved once and shared by both copies would give
    // equal pointers.
    EXPECT_NE(b->GetComponent<Door>()->hinge.Get(), door->hinge.Get());
    // The nested template keeps its own values under the override.
    Transform* knob = a->transform().Find("Leaf/Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->LocalPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(knob->LocalScale(), glm::vec3(2));
    ASSERT_NE(door->shard.Get(), nullptr);
    EXPECT_EQ(door->shard.Get()->Roots()[0].name, "Knob");
}

struct BadCase {
    const char* json;
    const char* expected;  // part of the message
};

class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

// Only the first error is checked, by searching for part of it, so the wording around the expected
// text may vary. The path needs no file behind it, but has to show up in the message.
TEST_P(TemplateErrorTest, ErrorNamesFileObjectAndField) {
    TemplateLoadResult r = library.LoadFromJson(GetParam().json, "rooms/Bath.json");
    ASSERT_FALSE(r.Ok());
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find("rooms/Bath.json"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(GetParam().expected), std::string::npos) << r.errors[0];
}

// Several numeric cases sit just past a type's limits. A float ends near 3.4e38, so 1e39 fails;
// 1e10 exceeds a 32-bit int. 18446744073709551615 is 2^64 - 1, which a cast to a signed 64-bit
// type would turn into -1, and 4294967296 is 2^32, which cut to 32 bits would pass as 0, the valid
// Slow. The last case breaks off inside the object, so its message is about the JSON and not about
// a field.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        BadCase{R"({"name": "Room", "components": [{"type": "Sofa"}]})",
                "object 'Room', field 'type': unknown component type 'Sofa'"},
        BadCase{
            R"({"name": "Room", "children": [{"name": "A", "components": [{"type": "Door", "colour": 1}]}]})",
            "object 'Room/A', field 'Door.colour'"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "hinge": "Missing/Hinge"}]})",
                "field 'Door.hinge': no object at path 'Missing/Hinge'"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "angle": "wide"}]})",
                "field 'Door.angle': expected a number"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "angle": 1e39}]})",
                "field 'Door.angle': 1e+39 is beyond the range of a float"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "axis": [0, -1e300, 0]}]})",
                "field 'Door.axis': -1e+300 is beyond the range of a float"},
        BadCase{R"({"name": "Room", "position": [0, 1e39, 0]})", "1e+39 is beyond the range of a float"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "count": 1e10}]})",
                "field 'Door.count': 10000000000.0 is out of range (a whole number from -2147483648 to "
                "2147483647)"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "count": 1e30}]})",
                "field 'Door.count': 1e+30 is out of range"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "count": 18446744073709551615}]})",
                "field 'Door.count': 18446744073709551615 is out of range"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "mode": "Sideways"}]})",
                "unknown value 'Sideways'"},
        // An enumeration given as a number: one no whole number type holds, or one beyond its own.
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "mode": 1e30}]})",
                "field 'Door.mode': 1e+30 is beyond the range of a whole number"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "mode": -1e300}]})",
                "field 'Door.mode': -1e+300 is beyond the range of a whole number"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "mode": 18446744073709551615}]})",
                "field 'Door.mode': 18446744073709551615 is beyond the range of a whole number"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "mode": 4294967296}]})",
                "field 'Door.mode': 4294967296 is out of range for enum"},
        BadCase{R"({"name": "Room", "layer": "Lava"})", "field 'layer'"},
        BadCase{R"({"name": "Room", "positon": [0, 0, 0]})", "field 'positon': unknown key"},
        BadCase{R"({"name": "Room", "components": [{"type": "Door", "shard": "nope.json"}]})",
                "'nope.json' does not exist"},
        BadCase{R"({"name": "Room", "children": [{"template": "Missing.json"}]})",
                "cannot load 'Missing.json'"},
        BadCase{R"({"name": "Room",)", "not valid JSON"}));

TEST_F(TemplateTest, MissingTemplateInstantiatesNothingAndTheGameGoesOn) {
    World world(&library);
    // The failure reaches the caller as a null pointer, so code that instantiates by path has to
    // check for it.
    EXPECT_EQ(world.Instantiate("rooms/Nowhere.json"), nullptr);
}

TEST_F(TemplateTest, TemplateIncludingItselfIsRefused) {
    // A nested reference to the template being loaded is a cycle, not an endless copy.
    TemplateLoadResult r =
        library.LoadFromJson(R"({"name": "Loop", "children": [{"template": "Loop.json"}]})", "Loop.json");
    EXPECT_FALSE(r.Ok());
}

}  // namespace

namespace {

TEST_F(TemplateTest, NestedTemplateKeepsItsOwnPathsWhileTheOuterOnesUseTheOuterTree) {
    ASSERT_TRUE(library.AddFromJson("Bottle.json", R"({"name": "Bottle", "components": [
        {"type": "Door", "hinge": "Model", "knobs": ["."]}],
        "children": [{"name": "Model"}]})"));
    // The scene lists several roots under "objects", so its paths begin with a root's name:
    // "Player/Model" goes through Player, although Player's content comes from Bottle.json. The
    // name given beside "template" replaces the template's own, Bottle.
    ASSERT_TRUE(library.AddFromJson("scenes/Main.json", R"({"objects": [
        {"name": "Player", "template": "Bottle.json"},
        {"name": "Game", "components": [{"type": "Door", "hinge": "Player/Model"}]}]})"));
    World world(&library);
    world.LoadSceneAsync("Main");
    // The scene load is asynchronous, so a frame is run before the objects are looked up.
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    GameObject* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    auto* inner = player->GetComponent<Door>();
    EXPECT_EQ(inner->hinge.Get(), &player->transform().Find("Model")->gameObject());
    ASSERT_EQ(inner->knobs.size(), 1u);
    EXPECT_EQ(inner->knobs[0].Get(), player);
    EXPECT_EQ(world.Find("Game")->GetComponent<Door>()->hinge.Get(), inner->hinge.Get());
}

}  // namespace

namespace {

// The root's component is read from the file alone, in both layouts, whatever the root's children
// hold; a text that is not a whole template gives nothing.
TEST(TemplatePeekTest, ReadsTheRootsComponentAndNothingBelowIt) {
    const support::ScratchDir dir;
    struct Case {
        const char* file;
        const char* text;
        int expected;  // the component's "x", or -1 for none
    };
    // single.json puts a "children" key inside the component, which must not be mistaken for the
    // object's. listed.json has the components after the children and also a second root, so 9 and
    // 8 are wrong answers. nested.json has no component of its own and gets x = 1 through
    // single.json. truncated.json breaks off after a complete component and still yields nothing.
    const Case cases[] = {
        {"single.json",
         R"({"name": "R", "components": [{"type": "Def", "x": 1, "children": [7]}],
             "children": [{"name": "C", "components": [{"type": "Def", "x": 9}]}]})",
         1},
        {"listed.json",
         R"({"objects": [{"name": "R", "children": [{"name": "C", "components": [{"type": "Def", "x": 9}]}],
                          "components": [{"type": "Def", "x": 2}]},
                         {"name": "S", "components": [{"type": "Def", "x": 8}]}]})",
         2},
        {"deeper.json",
         R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Def", "x": 9}]}]})", -1},
        {"nested.json", R"({"template": "single.json", "children": [{"name": "D"}]})", 1},
        {"truncated.json", R"({"name": "R", "components": [{"type": "Def", "x": 3}], "children": [{"name": )",
         -1},
    };
    for (const Case& c : cases) support::WriteFile(dir / c.file, c.text);
    const TemplateLibrary library({dir.Path()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<nlohmann::json> found = library.PeekRootComponent(c.file, "Def");
        if (c.expected < 0) {
            // The message is evaluated only on failure, that is, when found holds a value to dump.
            EXPECT_FALSE(found) << found->dump();
            continue;
        }
        ASSERT_TRUE(found);
        // The default of 0 equals no expected value here, so a missing "x" fails.
        EXPECT_EQ(found->value("x", 0), c.expected);
        if (c.expected == 1) {
            EXPECT_EQ((*found)["children"], nlohmann::json::array({7}));
        }
    }
}

}  // namespace
