// The UI's cost per frame for a busy screen: 24 shop tiles (each a shadowed rounded panel, an
// icon, a badge and two texts) plus a title, about 300 widgets: building the draw list, routing
// a press, and drawing it all with the software renderer at 540 x 960.

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NullUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sdf.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SoftwareUiRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Two tile icons of the size a game's icons have, registered as a game registers them.
void RegisterIcons() {
    // Both painters ignore the parameter list they are given, so these sprites are asked for by
    // plain name, without the colon-separated numbers of the shadow and rounded sprites below.
    SpriteLibrary::Register("bench_disc", [](const std::vector<float>&) {
        ShapePainter p(128, 128);
        // Radius 58 around (64, 64) spans 6 to 122, which leaves 6 pixels clear at each edge of
        // the 128 pixel canvas.
        p.Fill([](glm::vec2 q) { return sdf::Circle(q, {64, 64}, 58); }, {1.0f, 0.8f, 0.2f, 1.0f});
        return p.Finish();
    });
    SpriteLibrary::Register("bench_bar", [](const std::vector<float>&) {
        ShapePainter p(128, 128);
        p.Fill([](glm::vec2 q) { return sdf::RoundBox(q, {64, 80}, {36, 28}, 8); }, glm::vec4(1.0f));
        return p.Finish();
    });
}

// The shop as a fixture: each benchmark function builds one before its timed loop, so creating the
// objects and the first text layout stay out of the figures.
struct Screen {
    World world;
    UiModule ui;

    Screen() {
        Log::SetConsoleOutput(false);
        RegisterIcons();
        // Matches the target size in BM_DrawSoftware540x960, and the press in BM_RoutePress is
        // placed for it; change them together.
        UiScreen::SetSize(540, 960);
        GameObject* root = world.CreateObject("Shop");
        root->AddComponent<Canvas>();
        // Returns the object rather than the RectTransform so that the caller can chain the one
        // component that makes it an image, a text or a button.
        auto add = [&](Transform* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
            GameObject* o = world.CreateObject(name, parent);
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchoredPosition = at;
            rt->sizeDelta = size;
            return o;
        };
        auto* title = add(&root->transform(), "Title", {0, 820}, {900, 140})->AddComponent<Text>();
        title->text = "BOTTLE SHOP";
        title->fontStyle = FontStyle::Bold;
        title->outline = true;
        for (int i = 0; i < 24; ++i) {
            // Three columns by eight rows: i % 3 picks x from -330, 0 and 330, and the integer
            // division i / 3 steps y down by 200. Tile 7 lands in column 1, row 2, at (0, 160).
            const glm::vec2 at(-330 + 330 * float(i % 3), 560 - 200 * float(i / 3));
            // The shadow is a sibling created before its tile, not a child of it, and is 20 units
            // larger both ways.
            GameObject* shadow = add(&root->transform(), "Shadow", at + glm::vec2(0, -8), {300, 190});
            auto* s = shadow->AddComponent<Image>();
            s->sprite = "shadow:30:16";
            s->type = ImageType::Sliced;
            GameObject* tile = add(&root->transform(), "Tile", at, {280, 170});
            auto* bg = tile->AddComponent<Image>();
            bg->sprite = "rounded:30";
            bg->type = ImageType::Sliced;
            tile->AddComponent<Button>();
            add(&tile->transform(), "Icon", {-80, 10}, {90, 90})->AddComponent<Image>()->sprite =
                i % 2 ? "bench_bar" : "bench_disc";
            add(&tile->transform(), "Badge", {110, 60}, {50, 50})->AddComponent<Image>()->sprite = "circle";
            auto* name = add(&tile->transform(), "Name", {40, 30}, {180, 60})->AddComponent<Text>();
            name->text = "Bottle " + std::to_string(i + 1);
            name->fontSize = 36;
            auto* price = add(&tile->transform(), "Price", {40, -40}, {180, 60})->AddComponent<Text>();
            // Prices run from 250 to 6000, three or four digits, so the best-fit texts do not all
            // have the same length to fit.
            price->text = std::to_string(250 * (i + 1));
            price->bestFit = true;
            price->maxSize = 44;
        }
        // The world is given the address of a member here, which is why the destructor has to take
        // it back.
        world.AddModule(&ui);
        world.Frame(Time::VIRTUAL_FRAME_SECONDS);
        ui.BuildDrawList(world);  // lays the texts out once
    }
    // Members are destroyed in reverse order, ui before world, so the module is detached while
    // both still exist.
    ~Screen() { world.RemoveModule(&ui); }
};

void BM_BuildDrawList(benchmark::State& state) {
    Screen screen;
    // Handing the triangle count to DoNotOptimize keeps the compiler from dropping the build as
    // unused work.
    for (auto _ : state) benchmark::DoNotOptimize(screen.ui.BuildDrawList(screen.world).TriangleCount());
    state.counters["triangles"] = double(screen.ui.DrawList().TriangleCount());
    state.counters["batches"] = double(screen.ui.DrawList().batches.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// One iteration is a whole click, press and release at the same point, so the reported time covers
// two dispatches.
void BM_RoutePress(benchmark::State& state) {
    Screen screen;
    PointerState down;
    down.position = {270, 600};
    down.down = down.held = true;
    PointerState up;
    up.position = down.position;
    up.up = true;
    for (auto _ : state) {
        screen.ui.DispatchPointer(screen.world, down);
        screen.ui.DispatchPointer(screen.world, up);
    }
}
BENCHMARK(BM_RoutePress)->Unit(benchmark::kMicrosecond);

void BM_DrawSoftware540x960(benchmark::State& state) {
    Screen screen;
    SoftwareUiRenderer target(540, 960);
    for (auto _ : state) {
        // The clear is inside the loop, so its cost counts towards the frame; the renderer itself
        // is created once outside.
        target.Clear({0.4f, 0.7f, 1, 1});
        screen.ui.Draw(screen.world, target);
    }
}
BENCHMARK(BM_DrawSoftware540x960)->Unit(benchmark::kMillisecond);

}  // namespace
