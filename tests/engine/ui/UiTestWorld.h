#pragma once
// A headless world with the UI module, a window size and helpers to build widgets and press
// the pointer, shared by the UI tests.

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sdf.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine::ui::testing {

class UiTestWorld : public ::testing::Test {
protected:
    UiTestWorld() {
        Time::Reset();
        RegisterUiComponents();
        RegisterTestIcons();
        UiScreen::SetSize(540, 960);
        world.AddModule(&ui);
    }
    ~UiTestWorld() override { world.RemoveModule(&ui); }

    /// Icons registered the way a game registers its own: "test_cross" (white, takes the
    /// widget's colour) and "test_badge" (a red disc with a white bar, in colour).
    static void RegisterTestIcons() {
        SpriteLibrary::Register("test_cross", [](const std::vector<float>&) {
            ShapePainter p(128, 128);
            p.Fill(
                [](glm::vec2 q) {
                    return std::min(sdf::Segment(q, {30, 30}, {98, 98}, 10),
                                    sdf::Segment(q, {98, 30}, {30, 98}, 10));
                },
                glm::vec4(1.0f));
            return p.Finish();
        });
        SpriteLibrary::Register("test_badge", [](const std::vector<float>&) {
            ShapePainter p(128, 128);
            p.Fill([](glm::vec2 q) { return sdf::Circle(q, {64, 64}, 58); }, {0.9f, 0.2f, 0.2f, 1.0f});
            p.Fill([](glm::vec2 q) { return sdf::RoundBox(q, {64, 64}, {36, 10}, 4); }, glm::vec4(1.0f));
            return p.Finish();
        });
    }

    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject* o = world.CreateObject(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    /// A widget with anchors, pivot, anchored position and size (reference units).
    RectTransform* MakeRect(const std::string& name, Component* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                            glm::vec2 pivot = glm::vec2(0.5f)) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        return rt;
    }
    /// A centred widget of the given size at an offset from its parent's centre.
    RectTransform* MakeCentered(const std::string& name, Component* parent, glm::vec2 position,
                                glm::vec2 size) {
        return MakeRect(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    }
    RectTransform* MakeFull(const std::string& name, Component* parent) {
        return MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    }

    void Frame() { world.Frame(Time::VIRTUAL_FRAME_SECONDS); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Pointer(glm::vec2 px, bool down, bool held, bool up) {
        PointerState p;
        p.position = px;
        p.down = down;
        p.held = held;
        p.up = up;
        ui.DispatchPointer(world, p);
        Frame();
    }
    void Press(glm::vec2 px) { Pointer(px, true, true, false); }
    void Move(glm::vec2 px) { Pointer(px, false, true, false); }
    void Release(glm::vec2 px) { Pointer(px, false, false, true); }
    void Tap(glm::vec2 px) {
        Press(px);
        Release(px);
    }
    /// Presses at from, moves in `steps` frames to `to`, releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(glm::mix(from, to, float(i) / float(steps)));
        Release(to);
    }
    /// As Drag, but the finger rests at `to` for a moment before letting go (no fling).
    void DragAndHold(glm::vec2 from, glm::vec2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(glm::mix(from, to, float(i) / float(steps)));
        for (int i = 0; i < 8; ++i) Move(to);
        Release(to);
    }

    static std::string PicturePath(const std::string& file) {
        std::filesystem::create_directories(HF_UI_PICTURES_DIR);
        return std::string(HF_UI_PICTURES_DIR) + "/" + file;
    }

    World world;
    UiModule ui;
};

}  // namespace engine::ui::testing
