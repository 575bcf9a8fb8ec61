// Layout files: a sound one reads into the room the generator lays out, and each kind of mistake
// is reported with the file and the field, so the author can find it.

#include "engine/core/Log.h"
#include "game/GameSetup.h"
#include "tools/rooms/RoomLayout.h"

#include <gtest/gtest.h>

namespace {

using rooms::Json;
using rooms::PropInfo;
using rooms::RoomLayout;

// Two props: a cabinet with one top, and a swinging shelf whose root carries a component.
std::map<std::string, PropInfo> Props() {
    // The map stands in for the prop catalog that Parse checks steps against, so the error texts
    // below depend on it. Cabinet has a single top, which makes 0 its only valid "top" index, and
    // no components, so any settings for it are refused. Shelf has two tops, so index 1 is valid
    // on it.
    std::map<std::string, PropInfo> props;
    props["Cabinet"] = {"props/Cabinet.json", {{-0.6f, 0.6f, 0, 1.2f}}, Json{{"name", "Cabinet"}}};
    // The TweenAnimation component and its duration give the settings cases something to override.
    // Renaming either would turn those cases into different mistakes.
    props["Shelf"] = {"props/Shelf.json",
                      {{-0.6f, 0.6f, 1.9f, 2.0f}, {-0.3f, 0.3f, 2.4f, 2.5f}},
                      Json{{"name", "Shelf"},
                           {"components", Json::array({{{"type", "TweenAnimation"}, {"duration", 1.0}}})}}};
    return props;
}

class RoomLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleOutput(false);
        game::RegisterGameComponents();
    }
    // The console switch is static and outlives the fixture, so it is turned back on for tests
    // that run later in the same process.
    void TearDown() override { engine::Log::SetConsoleOutput(true); }
};

TEST_F(RoomLayoutTest, ASoundLayoutReadsEveryField) {
    std::vector<std::string> errors;
    const auto room = RoomLayout::Parse(R"({
        "name": "Kitchen_4", "roomType": "Kitchen", "kind": "piece",
        "props": [
          {"prop": "Cabinet"},
          {"prop": "Shelf", "height": 1.5, "aim": -0.5, "top": 0, "secondTap": 0.4, "coin": true,
           "settings": {"TweenAnimation": {"duration": 2.5}}},
          {"onPrevious": true, "top": 1}
        ],
        "extras": [{"prop": "Cabinet", "at": [4, 0, 0.5]}],
        "savePoints": [1], "tutorialStep": 2, "leavingSecondTap": 0.3})",
                                        "Kitchen_4.json", Props(), errors);
    // The streamed errors.front() is evaluated only when the assertion fails, so an empty list
    // does no harm on success.
    ASSERT_TRUE(room) << errors.front();
    EXPECT_FALSE(room->prepared);
    EXPECT_EQ(room->TemplatePath(), "rooms/composite/Kitchen_4.json");
    // The layout gives no spawn position, so a piece starts at the shared entry constant.
    EXPECT_FLOAT_EQ(room->spawnX, rooms::PIECE_ENTRY_X);
    ASSERT_EQ(room->steps.size(), 3u);
    const rooms::Step& shelf = room->steps[1];
    EXPECT_EQ(shelf.prop, "Shelf");
    EXPECT_FLOAT_EQ(shelf.rootY, 1.5f);
    EXPECT_FLOAT_EQ(shelf.aim, -0.5f);
    EXPECT_EQ(shelf.top, 0);
    EXPECT_FLOAT_EQ(shelf.secondTap, 0.4f);
    EXPECT_TRUE(shelf.coin);
    // A step keeps its settings as JSON keyed by component type. The 2.5 here is the layout's
    // value, not the 1.0 in the prop's own template.
    EXPECT_EQ(shelf.settings["TweenAnimation"]["duration"], 2.5);
    // A step with "onPrevious" names no prop and is kept with an empty name. Its top 1 is the
    // upper one of the Shelf in the step before.
    EXPECT_TRUE(room->steps[2].prop.empty());
    EXPECT_EQ(room->steps[2].top, 1);
    ASSERT_EQ(room->extras.size(), 1u);
    EXPECT_FLOAT_EQ(room->extras[0].at.z, 0.5f);
    // Save points are indices into "props", counted from 0, so 1 means the Shelf step.
    EXPECT_EQ(room->saveAt, std::vector<int>{1});
    EXPECT_EQ(room->tutorialAt, 2);
    EXPECT_FLOAT_EQ(room->leavingSecondTap, 0.3f);
}

// Each case puts one mistake into an otherwise sound two-step room, then checks that Parse returns
// nothing and that some error contains the expected text.
TEST_F(RoomLayoutTest, EachMistakeNamesTheFileAndTheField) {
    struct Case {
        const char* step;    // the second entry of "props"
        // This is pasted straight after the closing bracket of "props", so a fragment that isn't
        // empty must begin with a comma.
        const char* fields;  // the room's other fields
        // Matched as a substring, so it may stop before the end of the full error text.
        const char* message;
    };
    const char* KITCHEN = R"(, "roomType": "Kitchen")";
    const Case cases[] = {
        {R"({"prop": "Cabnet"})", KITCHEN, "Room.json: props[1].prop: no prop 'Cabnet'"},
        {R"({"prop": "Cabinet", "aim": 2})", KITCHEN,
         "Room.json: props[1].aim: expected a place on the top from -1"},
        {R"({"prop": "Cabinet", "secondTap": "soon"})", KITCHEN,
         "Room.json: props[1].secondTap: expected seconds"},
        {R"({"prop": "Cabinet", "top": 1})", KITCHEN,
         "Room.json: props[1].top: expected a top of the prop from 0 to 0"},
        {R"({"prop": "Cabinet", "hieght": 1})", KITCHEN, "Room.json: props[1].hieght: unknown field"},
        {R"({"onPrevious": true})", KITCHEN, "Room.json: props[1].top: missing"},
        {R"({"prop": "Cabinet", "settings": {"Mover": {"range": 1}}})", KITCHEN,
         "Room.json: props[1].settings.Mover: the prop 'Cabinet' has no component Mover"},
        {R"({"prop": "Shelf", "settings": {"TweenAnimation": {"range": 1}}})", KITCHEN,
         "Room.json: props[1].settings.TweenAnimation.range: unknown field of TweenAnimation"},
        {R"({"prop": "Shelf", "settings": {"TweenAnimation": {"duration": "long"}}})", KITCHEN,
         "Room.json: props[1].settings.TweenAnimation.duration:"},
        {R"({"prop": "Cabinet"})", R"(, "roomType": "Kitchen", "savePoints": [2])",
         "Room.json: savePoints[0]: expected an index into \"props\" from 0 to 1"},
        {R"({"prop": "Cabinet"})", R"(, "roomType": "Attic")", "Room.json: roomType: no room type 'Attic'"},
        {R"({"prop": "Cabinet"})", "", "Room.json: roomType: missing"},
        {R"({"prop": "Cabinet"})", R"(, "roomType": "Kitchen", "extras": [{"prop": "Cabinet"}])",
         "Room.json: extras[0].at: missing"},
        {R"({"prop": "Cabinet"})", R"(, "roomType": "Kitchen", "coins": [1])",
         "Room.json: coins: unknown field"},
        {R"({"prop": "Cabinet"})", R"(, "roomType": "Kitchen", "wallpaper": {"tile": [10, 12]})",
         "Room.json: wallpaper.texture: missing"},
        {R"({"prop": "Cabinet"})",
         R"(, "roomType": "Kitchen", "wallpaper": {"texture": {"kind": "mural", "hills": 20}})",
         "Room.json: wallpaper.texture: "},
        {R"({"prop": "Cabinet"})", R"(, "roomType": "Kitchen", "wallpaper": {"texture": "noSuchPaper"})",
         "Room.json: wallpaper.texture: "},
        {R"({"prop": "Cabinet"})",
         R"(, "roomType": "Kitchen", "wallpaper": {"texture": "wallpaperDots", "tile": [0, 12]})",
         "Room.json: wallpaper.tile: expected [width, height]"},
        {R"({"prop": "Cabinet"})",
         R"(, "roomType": "Kitchen", "wallpaper": {"texture": "wallpaperDots", "floorColor": "beige"})",
         "Room.json: wallpaper.floorColor: "},
        {R"({"prop": "Cabinet"})",
         R"(, "roomType": "Kitchen", "wallpaper": {"texture": "wallpaperDots", "color": "#ffffff"})",
         "Room.json: wallpaper.color: unknown field"},
    };
    for (const Case& c : cases) {
        // The first step is always a sound Cabinet, which is why step mistakes are reported at
        // props[1] and why savePoints [2] is out of the range 0 to 1. The kind is "prepared"
        // because a piece may not have a wallpaper, and that refusal would get in the way of the
        // wallpaper cases.
        const std::string text = R"({"name": "Room", "kind": "prepared", "props": [{"prop": "Cabinet"}, )" +
                                 std::string(c.step) + "]" + c.fields + "}";
        // A fresh list for each case keeps an earlier case's message from satisfying this one.
        std::vector<std::string> errors;
        const auto room = RoomLayout::Parse(text, "Room.json", Props(), errors);
        EXPECT_FALSE(room) << text;
        bool found = false;
        // All errors are searched, so a case doesn't depend on how many are reported or in what
        // order.
        for (const std::string& e : errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << text << "\n  wanted: " << c.message
                           << "\n  got: " << (errors.empty() ? "" : errors[0]);
    }
}

TEST_F(RoomLayoutTest, APreparedRoomHasItsOwnWallpaperAndAPieceCannot) {
    // KIND is a placeholder replaced in a copy of the text, so both halves of the test parse the
    // same room except for its kind.
    const std::string room = R"({"name": "Kitchen_4", "roomType": "Kitchen", "kind": "KIND",
        "props": [{"prop": "Cabinet"}, {"prop": "Cabinet"}],
        "wallpaper": {"texture": {"kind": "mural"}, "tile": [8, 6], "floorColor": "#102030"}})";
    std::vector<std::string> errors;
    std::string text = room;
    text.replace(text.find("KIND"), 4, "prepared");
    const auto prepared = RoomLayout::Parse(text, "Kitchen_4.json", Props(), errors);
    ASSERT_TRUE(prepared) << errors.front();
    ASSERT_TRUE(prepared->wallpaper);
    EXPECT_EQ(prepared->wallpaper->texture, Json({{"kind", "mural"}}));
    EXPECT_FLOAT_EQ(prepared->wallpaper->tileWidth, 8.0f);
    EXPECT_FLOAT_EQ(prepared->wallpaper->tileHeight, 6.0f);
    EXPECT_EQ(prepared->wallpaper->floorColor, "#102030");
    // The layout leaves this colour out, so the expected white is the default.
    EXPECT_EQ(prepared->wallpaper->plintusColor, "#ffffff");

    // The rooms after a piece are further pieces, which its wall cannot stand in for.
    text = room;
    text.replace(text.find("KIND"), 4, "piece");
    EXPECT_FALSE(RoomLayout::Parse(text, "Kitchen_4.json", Props(), errors));
    // Stops the test before back() is called on an empty vector, which would be undefined
    // behaviour. The list is shared with the first parse, so the newest entry is the one examined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Kitchen_4.json: wallpaper: only a prepared room"), std::string::npos)
        << errors.back();
}

// The array is never closed, so the text isn't valid JSON. Parse must report that as a single
// error instead of letting an exception escape.
TEST_F(RoomLayoutTest, TextThatIsNotALayoutIsNamed) {
    std::vector<std::string> errors;
    EXPECT_FALSE(RoomLayout::Parse("[1, 2", "Broken.json", Props(), errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file name and leaves the rest of the wording open.
    EXPECT_EQ(errors[0].rfind("Broken.json: ", 0), 0u);
}

}  // namespace
