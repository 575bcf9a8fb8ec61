/*
 * Checks how a texture's pixels get painted ahead of need, on a worker or on the calling thread. A
 * gate in the painter lets a test hold the painting at a known point, look at the state, and then
 * let it go. Start takes a texture directly, while Queue only stores it until StartQueued; the
 * worker's result is collected by polling TakeFinished and Idle.
 */
#include "engine/render/Texture.h"
#include "engine/render/detail/TexturePrepainter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace engine::detail {
namespace {

// A 2 x 1 RGBA texture whose painter waits until the test lets it go, counts its runs and notes
// the thread of the first.
struct Gated {
    std::promise<void> go;
    // A shared_future can be waited on by several threads, and again once it is set, which matters
    // when the painter runs twice. It comes from go, so go has to be declared first.
    std::shared_future<void> gate = go.get_future().share();
    std::atomic<int> runs{0};
    std::thread::id paintedOn;
    // The painter holds this, so the Gated must outlive any run of it, even after the texture is
    // gone. It returns 2 x 1 x 4 = 8 bytes.
    std::shared_ptr<Texture> texture = Texture::CreateDeferred(2, 1, TextureFormat::Rgba8, [this] {
        gate.wait();
        if (++runs == 1) paintedOn = std::this_thread::get_id();
        return std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
};

// Until the worker is done: the texture handed back, or nullptr when it went meanwhile.
std::shared_ptr<const Texture> WaitFinished(TexturePrepainter& prepainter) {
    for (;;) {
        // TakeFinished is asked before Idle, so a texture already painted is returned even if no
        // other work is left.
        if (std::shared_ptr<const Texture> t = prepainter.TakeFinished()) return t;
        if (prepainter.Idle()) return nullptr;
        std::this_thread::yield();
    }
}

TEST(TexturePrepainterTest, PaintsOnAWorkerAndHandsTheTextureBackHoldingItsPixels) {
    Gated g;
    TexturePrepainter prepainter;
    prepainter.Start(g.texture);
    EXPECT_FALSE(prepainter.Idle());
    EXPECT_EQ(prepainter.TakeFinished(), nullptr) << "handed back before it was painted";
    g.go.set_value();
    EXPECT_EQ(WaitFinished(prepainter), g.texture);
    EXPECT_TRUE(prepainter.Idle());
    EXPECT_NE(g.paintedOn, std::this_thread::get_id());
    ASSERT_TRUE(g.texture->HoldsPixels());
    const auto pixels = g.texture->Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g.runs, 1) << "asking for the pixels painted them again";
}

TEST(TexturePrepainterTest, ATextureGoneWhilePaintedIsLetGo) {
    Gated g;
    TexturePrepainter prepainter;
    prepainter.Start(g.texture);
    std::weak_ptr<Texture> watch = g.texture;
    g.texture.reset();
    // The gate is still shut, so the painting cannot have finished here; the worker may hold no
    // owning reference meanwhile.
    EXPECT_TRUE(watch.expired()) << "the worker keeps the texture alive";
    g.go.set_value();
    EXPECT_EQ(WaitFinished(prepainter), nullptr);
    EXPECT_TRUE(prepainter.Idle());
}

TEST(TexturePrepainterTest, PixelsADrawPaintedMeanwhileAreKept) {
    Gated g;
    TexturePrepainter prepainter;
    prepainter.Start(g.texture);
    g.go.set_value();
    uint8_t* drawn = g.texture->Pixels().data();  // a draw got there first and painted it itself
    EXPECT_EQ(WaitFinished(prepainter), g.texture);
    EXPECT_EQ(g.texture->Pixels().data(), drawn) << "the pixels changed under the draw";
    // Two runs are expected: the worker's is not called off when the draw paints, its pixels just
    // don't replace those in use.
    EXPECT_EQ(g.runs, 2);
}

TEST(TexturePrepainterTest, OnlyDeferredTexturesAreStarted) {
    TexturePrepainter prepainter;
    prepainter.Start(Texture::Create(2, 2, TextureFormat::Rgba8));
    prepainter.Start(nullptr);
    EXPECT_TRUE(prepainter.Idle());
}

TEST(TexturePrepainterTest, QueuedTexturesArePaintedOnTheWorkerInTurnNotByTheCaller) {
    Gated first, second;
    TexturePrepainter prepainter;
    prepainter.Queue(first.texture);
    prepainter.Queue(second.texture);
    EXPECT_TRUE(prepainter.StartQueued());
    EXPECT_FALSE(prepainter.StartQueued()) << "a second one started while the first is painted";
    EXPECT_FALSE(first.texture->HoldsPixels()) << "the caller waited for the picture";
    first.go.set_value();
    second.go.set_value();
    EXPECT_EQ(WaitFinished(prepainter), first.texture);
    // Finishing the first does not start the second, though its gate is open; that takes another
    // StartQueued.
    EXPECT_FALSE(second.texture->HoldsPixels());
    EXPECT_TRUE(prepainter.StartQueued());
    EXPECT_EQ(WaitFinished(prepainter), second.texture);
    for (const Gated* g : {&first, &second}) {
        EXPECT_TRUE(g->texture->HoldsPixels());
        EXPECT_EQ(g->runs, 1);
        EXPECT_NE(g->paintedOn, std::this_thread::get_id());
    }
    EXPECT_FALSE(prepainter.StartQueued()) << "nothing is left to paint";
}

TEST(TexturePrepainterTest, WithoutAWorkerQueuedTexturesArePaintedHereOneACall) {
    Gated first, second, gone;
    // The gates open before anything starts, since the painter runs on this thread and would
    // otherwise wait forever.
    first.go.set_value();
    second.go.set_value();
    TexturePrepainter prepainter(false);
    // Its gate stays shut, so painting it would hang the test. StartQueued must pass over the
    // expired entry and still paint first in the same call.
    prepainter.Queue(gone.texture);
    gone.texture.reset();
    prepainter.Queue(first.texture);
    prepainter.Queue(second.texture);
    EXPECT_TRUE(prepainter.StartQueued());
    EXPECT_TRUE(prepainter.Idle());
    EXPECT_TRUE(first.texture->HoldsPixels());
    EXPECT_FALSE(second.texture->HoldsPixels()) << "two painted in one call";
    EXPECT_EQ(first.paintedOn, std::this_thread::get_id());
    EXPECT_TRUE(prepainter.StartQueued());
    EXPECT_TRUE(second.texture->HoldsPixels());
    EXPECT_FALSE(prepainter.StartQueued());
    EXPECT_EQ(first.runs + second.runs, 2);
}

}  // namespace
}  // namespace engine::detail
