/*
 * Tests a registry of debug options looked up by name, then draws the panel that shows them
 * through ImGui without a window. The fixture registers options whose callbacks read and write one
 * Tuning struct, so a change made on one side can be checked on the other. The panel test points
 * the config folder at a temporary directory, renders two ImGui frames and replays the resulting
 * draw data through the software renderer to save a picture.
 */
#include "engine/core/Paths.h"
#include "engine/ui/DebugOptions.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/SoftwareUiRenderer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::ui {
namespace {

// Plain values for the option callbacks to work on; kicks counts how often the button was invoked.
struct Tuning {
    float power = 1.0f;
    int flips = 2;
    int level = 0;
    bool lava = false;
    int room = 0;
    int kicks = 0;
};

class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings are name, category and display name, followed by the range where there is
        // one. The last two entries have no setter, which makes them read-only. SecondKickPower
        // comes last although its category was named first, which the grouping test depends on.
        options
            .AddFloat(
                "FirstKickPower", "First Jump Settings", "First Punch Multiplier", 0.5f, 1.5f,
                [this] { return t.power; }, [this](float v) { t.power = v; })
            .AddInt(
                "Flips", "General Jump Settings", "Flips Count", 1, 5, [this] { return t.flips; },
                [this](int v) { t.flips = v; })
            .AddButton("Kick", "Utilities", "", [this] { ++t.kicks; })
            .AddUnboundedInt(
                "MoveToLevel", "Utilities", "", [this] { return t.level; }, [this](int v) { t.level = v; })
            .AddBool(
                "Lava", "Debug", "", [this] { return t.lava; }, [this](bool v) { t.lava = v; })
            .AddEnum("CurrentRoomType", "Utilities", "", {"Bethroom", "Kitchen"}, [this] { return t.room; })
            .AddFloat("SecondKickPower", "First Jump Settings", "", 0.5f, 1.5f, [this] { return t.power; },
                      {});
    }
    // Declared before options, so it is destroyed after the callbacks that refer to it.
    Tuning t;
    DebugOptions options;
};

TEST_F(DebugOptionsTest, NumbersAreClampedToTheirRange) {
    // A write outside the range succeeds but is held to the nearest limit: 9 becomes 1.5, and 0
    // flips become 1. An int option stores 3.4 as 3. MoveToLevel has no range, so it takes -2 as
    // it is.
    struct Case {
        const char* name;
        double written, stored;
    } cases[] = {{"FirstKickPower", 1.25, 1.25},
                 {"FirstKickPower", 9, 1.5},
                 {"FirstKickPower", -3, 0.5},
                 {"Flips", 3.4, 3},
                 {"Flips", 0, 1},
                 {"Flips", 40, 5},
                 {"MoveToLevel", 700, 700},
                 {"MoveToLevel", -2, -2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(options.SetNumber(c.name, c.written)) << c.name;
        EXPECT_NEAR(*options.GetNumber(c.name), c.stored, 1e-6) << c.name << " <- " << c.written;
    }
    EXPECT_FALSE(options.SetNumber("SecondKickPower", 1)) << "no setter: read-only";
    EXPECT_FALSE(options.SetNumber("Lava", 1)) << "not a number";
    EXPECT_FALSE(options.SetNumber("Nothing", 1));
}

TEST_F(DebugOptionsTest, ButtonsSwitchesAndChoices) {
    EXPECT_TRUE(options.Invoke("Kick"));
    EXPECT_TRUE(options.Invoke("Kick"));
    EXPECT_EQ(t.kicks, 2);
    // Flips exists but is not a button, so there is nothing to invoke.
    EXPECT_FALSE(options.Invoke("Flips"));

    EXPECT_TRUE(options.SetBool("Lava", true));
    EXPECT_TRUE(t.lava);
    EXPECT_EQ(options.ValueText("Lava"), "on");

    // Written straight to the struct, past the option: ValueText has to fetch 1 through the getter
    // and show the name at that index.
    t.room = 1;
    EXPECT_EQ(options.ValueText("CurrentRoomType"), "Kitchen");
    EXPECT_TRUE(options.Find("CurrentRoomType")->IsReadOnly())
        << "a choice without a setter is shown, not edited";
    EXPECT_FALSE(options.SetEnum("CurrentRoomType", 0));
}

TEST_F(DebugOptionsTest, EntriesAreGroupedByCategoryInOrder) {
    std::vector<std::string> categories;
    std::vector<std::string> firstJump;
    // Categories come in the order in which they were first named, so SecondKickPower joins the
    // first group, behind FirstKickPower, instead of opening a new one at the end.
    for (const auto& c : options.Categories()) {
        categories.push_back(c.name);
        if (c.name == "First Jump Settings")
            for (auto* e : c.entries) firstJump.push_back(e->DisplayName());
    }
    EXPECT_EQ(categories, (std::vector<std::string>{"First Jump Settings", "General Jump Settings",
                                                    "Utilities", "Debug"}));
    EXPECT_EQ(firstJump, (std::vector<std::string>{"First Punch Multiplier", "SecondKickPower"}))
        << "labelled by display name, or the entry's own name without one";

    // Names have to be unique across categories: this Kick is refused even though it is filed
    // under Other.
    options.AddButton("Kick", "Other", "", [] {});
    EXPECT_EQ(options.Entries().size(), 7u) << "a second entry of the same name is refused";
}

TEST_F(DebugOptionsTest, CategoriesStartOpenUnlessToldOtherwise) {
    options.StartClosed("Utilities");
    for (const auto& c : options.Categories()) EXPECT_EQ(c.startsOpen, c.name != "Utilities") << c.name;
}

TEST(DebugPanelTest, DrawsEveryEntryAndKeepsItsSettingsInTheConfigFolder) {
    const std::string dir = ::testing::TempDir() + "houseflip-panel";
    // Has to come before UseConfigIni, so that the folder and the ini path are made under the
    // test's temporary directory.
    Paths::SetOverride(dir);
    DebugOptions options;
    AddSampleDebugOptions(options);
    DebugPanel panel(options);
    panel.visible = true;

    ImGuiContext* context = ImGui::CreateContext();
    DebugPanel::UseConfigIni(context);
    EXPECT_EQ(std::string(ImGui::GetIO().IniFilename), Paths::ConfigDir() + "/imgui.ini");
    EXPECT_TRUE(std::filesystem::is_directory(Paths::ConfigDir()));
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // ImGui needs its font atlas built before NewFrame. Asking for the pixels builds it, and the
    // picture below uses them as its texture.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ImGui may need one frame to measure a new window, so the second frame is the one that is
    // checked.
    for (int frame = 0; frame < 2; ++frame) {
        ImGui::NewFrame();
        panel.Draw(context);
        ImGui::Render();
    }
    // ImGui owns this data and keeps it valid until the next NewFrame, so the picture has to be
    // finished before the hidden frame below.
    ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 500) << "a window with its entries";

    // A picture of the panel for people to look at.
    SoftwareUiRenderer picture(540, 960);
    picture.ClearGradient({0.38f, 0.72f, 0.98f, 1}, {0.62f, 0.86f, 1, 1});
    const TextureHandle font =
        picture.CreateTexture(w, h, UiTextureFormat::Rgba8, {pixels, size_t(w * h * 4)});
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* cmds = data->CmdLists[n];
        std::vector<UiVertex> verts;
        // ImGui packs a colour with red in the lowest byte and alpha in the highest, so 0xff0000ff
        // becomes red 1, green 0, blue 0, alpha 1.
        for (const ImDrawVert& v : cmds->VtxBuffer)
            verts.push_back(
                {{v.pos.x, v.pos.y},
                 {v.uv.x, v.uv.y},
                 glm::vec4(v.col & 0xff, (v.col >> 8) & 0xff, (v.col >> 16) & 0xff, v.col >> 24) / 255.0f});
        for (const ImDrawCmd& c : cmds->CmdBuffer) {
            // Copied into 32-bit numbers for Draw, because ImGui's own indices are 16 bits wide by
            // default.
            std::vector<uint32_t> idx(cmds->IdxBuffer.Data + c.IdxOffset,
                                      cmds->IdxBuffer.Data + c.IdxOffset + c.ElemCount);
            // ClipRect holds two corners, not a size: 10, 20, 110, 70 becomes a box 100 wide and
            // 50 high.
            const ScissorRect clip{int(c.ClipRect.x), int(c.ClipRect.y), int(c.ClipRect.z - c.ClipRect.x),
                                   int(c.ClipRect.w - c.ClipRect.y), true};
            // A command's indices count from its VtxOffset, so the vertices are handed over from
            // that point on.
            picture.Draw(std::span(verts).subspan(c.VtxOffset), idx, font, clip);
        }
    }
    std::filesystem::create_directories(HF_UI_PICTURES_DIR);
    EXPECT_TRUE(picture.WritePng(std::string(HF_UI_PICTURES_DIR) + "/debug_panel.png"));

    // Draw is still called while the panel is hidden, so zero vertices show that it obeys the flag
    // itself.
    panel.visible = false;
    ImGui::NewFrame();
    panel.Draw(context);
    ImGui::Render();
    EXPECT_EQ(ImGui::GetDrawData()->TotalVtxCount, 0);
    ImGui::DestroyContext(context);
    Paths::SetOverride("");
}

}  // namespace
}  // namespace engine::ui
