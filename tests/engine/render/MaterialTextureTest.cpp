#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRecipes.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

glm::u8vec4 Pixel(const Texture& t, int x, int y) {
    const uint8_t* p = &t.Pixels()[(size_t(y) * t.Width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int ColourDistance(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(TextureRecipes, EveryKindPaintsATileablePictureOfTheAskedSize) {
    const std::vector<std::string> kinds = TextureRecipes::Kinds();
    for (const char* shipped :
         {"solid", "stripes", "checks", "dots", "tiles", "wood", "noise", "damask", "argyle", "floral"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), shipped), kinds.end()) << shipped;
    for (const std::string& kind : kinds) {
        std::string error;
        auto t = TextureRecipes::Build({{"kind", kind}, {"size", {64, 32}}}, error);
        ASSERT_TRUE(t) << kind << ": " << error;
        EXPECT_EQ(t->Width(), 64);
        EXPECT_EQ(t->Height(), 32);
        // Seamless: the first and last columns and rows continue into each other, so neighbours
        // across the seam differ no more than the picture's own neighbours typically do.
        long seam = 0, inside = 0;
        for (int y = 0; y < 32; ++y) {
            seam += ColourDistance(Pixel(*t, 63, y), Pixel(*t, 0, y));
            inside += ColourDistance(Pixel(*t, 31, y), Pixel(*t, 32, y)) +
                      ColourDistance(Pixel(*t, 10, y), Pixel(*t, 11, y));
        }
        EXPECT_LE(seam, inside + 32 * 60) << kind << " shows a seam";
    }
}

TEST(TextureRecipes, SameRecipeSameTextureAndStripesUseTheirColours) {
    std::string error;
    const nlohmann::json recipe = {
        {"kind", "stripes"}, {"size", 16}, {"count", 1}, {"softness", 0}, {"colors", {"#ff0000", "#0000ff"}}};
    auto a = TextureRecipes::Build(recipe, error);
    auto b = TextureRecipes::Build(recipe, error);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Pixel(*a, 2, 5), glm::u8vec4(255, 0, 0, 255));   // first half: the first colour
    EXPECT_EQ(Pixel(*a, 10, 5), glm::u8vec4(0, 0, 255, 255));  // second half: the second
}

// A renderer that draws nothing never reads pixels, so none are painted until a read asks.
TEST(TextureRecipes, SizedAtOncePaintedOnFirstRead) {
    std::string error;
    auto t =
        TextureRecipes::Build({{"kind", "dots"}, {"size", {64, 32}}, {"repeat", {2, 1}}, {"seed", 7}}, error);
    ASSERT_TRUE(t) << error;
    EXPECT_FALSE(t->IsPainted());
    EXPECT_EQ(t->Width(), 64);
    EXPECT_EQ(t->Height(), 32);
    const uint64_t version = t->Version();
    ASSERT_EQ(t->Pixels().size(), size_t(64 * 32 * 4));
    EXPECT_TRUE(t->IsPainted());
    EXPECT_EQ(t->Version(), version);  // painting late is not a change to upload again
    bool anyDot = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(Pixel(*t, x, y), Pixel(*t, x + 32, y)) << x << ", " << y;  // the tile, twice
            anyDot = anyDot || Pixel(*t, x, y) != Pixel(*t, 0, 0);
        }
    EXPECT_TRUE(anyDot);
}

// What a backend holds of a texture, kept as the OpenGL backend keeps it: the whole picture on
// a first upload or after MarkChanged, else only the rectangles written since.
struct BackendCopy {
    std::vector<uint8_t> texels;
    uint64_t version = 0;
    int fullUploads = 0;

    void Sync(const Texture& t) {
        if (version == t.Version()) return;
        if (version != 0 && t.ChangesKnownSince(version)) {
            const size_t bpp = size_t(Texture::BytesPerPixel(t.Format()));
            t.ForEachChange([&](const TextureRect& r, const uint8_t* src, int rowLength) {
                for (int y = 0; y < r.height; ++y)
                    std::copy_n(src + size_t(y) * size_t(rowLength) * bpp, size_t(r.width) * bpp,
                                texels.data() + (size_t(r.y + y) * size_t(t.Width()) + size_t(r.x)) * bpp);
            });
        } else {
            texels.assign(t.Pixels().begin(), t.Pixels().end());
            ++fullUploads;
        }
        version = t.Version();
        t.ReleasePixels();
    }
};

TEST(Texture, WrittenRectanglesReachTheBackendAsTheWholePictureWould) {
    constexpr int W = 12, H = 8;
    struct Step {
        TextureRect rect;
        uint8_t value;
        bool syncAfter;
    };
    // Overlapping rectangles, several between two uploads, one touching every edge.
    const std::vector<Step> steps = {{{1, 1, 3, 2}, 10, true},   {{2, 0, 4, 4}, 20, false},
                                     {{0, 5, 12, 3}, 30, false}, {{3, 2, 2, 5}, 40, true},
                                     {{11, 0, 1, 8}, 50, true},  {{0, 0, 12, 8}, 60, false},
                                     {{5, 3, 1, 1}, 70, true}};
    for (const bool streamed : {true, false}) {
        std::vector<uint8_t> start(W * H);
        for (size_t i = 0; i < start.size(); ++i) start[i] = uint8_t(i);
        auto t = streamed ? Texture::CreateStreamed(W, H, TextureFormat::A8, start)
                          : Texture::Create(W, H, TextureFormat::A8, start);
        std::vector<uint8_t> expected = start;
        BackendCopy backend;
        backend.Sync(*t);
        EXPECT_EQ(t->HoldsPixels(), !streamed) << "the page's owner keeps the texels of a streamed texture";
        for (const Step& s : steps) {
            std::vector<uint8_t> texels(size_t(s.rect.width) * size_t(s.rect.height));
            for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(s.value + i);
            ASSERT_TRUE(t->Write(s.rect, texels));
            for (int y = 0; y < s.rect.height; ++y)
                for (int x = 0; x < s.rect.width; ++x)
                    expected[size_t(s.rect.y + y) * W + size_t(s.rect.x + x)] =
                        texels[size_t(y * s.rect.width + x)];
            if (s.syncAfter) {
                backend.Sync(*t);
                ASSERT_EQ(backend.texels, expected)
                    << (streamed ? "streamed" : "held") << ", after value " << int(s.value);
            }
        }
        EXPECT_EQ(backend.fullUploads, 1) << "only the first upload sends the whole picture";
        EXPECT_FALSE(streamed && t->HoldsPixels());

        // A rectangle outside the picture or texels of the wrong size change nothing.
        const uint64_t version = t->Version();
        EXPECT_FALSE(t->Write({10, 6, 3, 2}, std::vector<uint8_t>(6)));
        EXPECT_FALSE(t->Write({0, 0, 2, 2}, std::vector<uint8_t>(3)));
        EXPECT_EQ(t->Version(), version);
    }
}

TEST(TextureRecipes, NamedTexturesAndMistakes) {
    EXPECT_TRUE(TextureRecipes::Find("wallpaperDamask"));
    EXPECT_FALSE(TextureRecipes::Find("noSuchTexture"));
    std::string error;
    ASSERT_TRUE(TextureRecipes::Define("kitchenTiles", {{"kind", "tiles"}, {"count", {6, 6}}}, error))
        << error;
    EXPECT_EQ(TextureRecipes::Find("kitchenTiles")->name, "kitchenTiles");

    const std::pair<nlohmann::json, const char*> bad[] = {
        {{{"kind", "plaid"}}, "unknown texture kind 'plaid'"},
        {{{"kind", "checks"}, {"colors", {"#ffffff"}}}, "needs at least 2 colours"},
        {{{"kind", "dots"}, {"radius", 0.9}}, "'radius' must be between"},
        {{{"kind", "noise"}, {"size", 5000}}, "'size' must be between"},
        {{{"kind", "wood"}, {"grain", 1}}, "unknown texture setting 'grain'"},
    };
    for (auto& [recipe, message] : bad) {
        error.clear();
        EXPECT_FALSE(TextureRecipes::Build(recipe, error)) << recipe.dump();
        EXPECT_NE(error.find(message), std::string::npos) << recipe.dump() << " gave: " << error;
    }
    // An unknown kind names every kind there is.
    error.clear();
    TextureRecipes::Build({{"kind", "plaid"}}, error);
    for (const std::string& kind : TextureRecipes::Kinds())
        EXPECT_NE(error.find(kind), std::string::npos) << kind << " missing from: " << error;
}

TEST(Material, WallsReadTheirColourFromMainColorAndTexturesKeepOffsetAndScale) {
    auto wall = Material::Create(ShaderKind::Wall);
    wall->SetColor(Material::MAIN_COLOR, {0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(wall->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1));
    wall->SetColor({1, 0, 0, 1});  // the main colour of a wall is _MainColor
    EXPECT_EQ(wall->GetColor(Material::MAIN_COLOR), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(wall->HasColor(Material::COLOR));

    wall->SetMainTextureScale({8, 3.5f});
    wall->SetMainTextureOffset({0.25f, 0});
    auto copy = wall->Clone();
    copy->SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(wall->mainTextureOffset(), glm::vec2(0.25f, 0));
    EXPECT_EQ(copy->mainTextureScale(), glm::vec2(8, 3.5f));
    EXPECT_EQ(copy->color(), glm::vec4(1, 0, 0, 1));
}

TEST(Material, DescriptionsAndTheLibrary) {
    std::string error;
    auto m = Material::FromDescription(
        nlohmann::json::parse(R"({"name": "Floor", "shader": "Lit", "color": "#ff8000",
        "texture": {"kind": "wood"}, "textureScale": [4, 2], "colors": {"_EmissionColor": [0.1, 0.1, 0]},
        "blend": "Transparent"})"),
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_NEAR(m->color().g, 128 / 255.0f, 1e-3f);
    EXPECT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTextureScale(), glm::vec2(4, 2));
    EXPECT_EQ(m->blend, BlendMode::Transparent);
    EXPECT_TRUE(m->HasColor(Material::EMISSION_COLOR));

    EXPECT_FALSE(Material::FromDescription({{"shader", "Toon"}}, error));
    EXPECT_NE(error.find("unknown shader 'Toon'"), std::string::npos);
    EXPECT_FALSE(Material::FromDescription({{"colour", "#fff"}}, error));
    EXPECT_NE(error.find("unknown material setting 'colour'"), std::string::npos);

    MaterialLibrary::Clear();
    ASSERT_TRUE(
        MaterialLibrary::Define("Wallpaper", {{"shader", "Wall"}, {"texture", "wallpaperDamask"}}, error));
    EXPECT_EQ(MaterialLibrary::FromDescription("Wallpaper", error), MaterialLibrary::Find("Wallpaper"));
    EXPECT_FALSE(MaterialLibrary::FromDescription("Marble", error));
    EXPECT_NE(error.find("unknown material 'Marble'"), std::string::npos);
    MaterialLibrary::Clear();
}

// Painting ahead does the first draw's painting early, once, and never again for a picture a
// backend already holds (painting it then would keep a copy nobody uploads).
TEST(Texture, PaintAheadPaintsADeferredPictureOnceAndNotWhenABackendHoldsIt) {
    int paints = 0;
    auto t = Texture::CreateDeferred(2, 2, TextureFormat::Rgba8, [&] {
        ++paints;
        return std::vector<uint8_t>(16, 9);
    });
    EXPECT_TRUE(t->PaintAhead());
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(t->HoldsPixels());
    EXPECT_FALSE(t->PaintAhead());
    t->ReleasePixels();  // as a backend does once it holds its copy
    EXPECT_FALSE(t->PaintAhead());
    EXPECT_FALSE(t->HoldsPixels());
    EXPECT_EQ(paints, 1);
    // Asked for its pixels (another backend's first draw), it still paints them.
    EXPECT_EQ(t->Pixels()[0], 9);
    EXPECT_EQ(paints, 2);
    EXPECT_FALSE(Texture::Create(2, 2, TextureFormat::Rgba8)->PaintAhead());
}

TEST(RgbaImage, PngRoundTripAndAClearFailure) {
    RgbaImage img;
    img.width = 3;
    img.height = 2;
    img.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,
                10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    const support::ScratchDir scratch("hf-image");
    const std::string path = scratch / "image.png";
    std::string error;
    ASSERT_TRUE(RgbaImage::WritePng(path, img, &error)) << error;
    auto back = RgbaImage::ReadPng(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rgba, img.rgba);
    EXPECT_EQ(back->At(1, 1), glm::u8vec4(50, 60, 70, 80));

    EXPECT_FALSE(RgbaImage::WritePng("/no/such/folder/x.png", img, &error));
    EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);
}

// The PNG chunks' checksum (CRC-32 of ISO 3309), for a header patched by a test.
uint32_t PngCrc(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (const char byte : bytes) {
        c ^= static_cast<uint8_t>(byte);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (24 - 8 * i)) & 0xffu);
}

// A picture beyond the limits is refused before its pixels are allocated, naming the file and the
// limit: a file larger than the byte limit, and a small file whose header claims a huge picture.
TEST(RgbaImage, APngBeyondTheLimitsIsNamedAndNotDecoded) {
    struct Case {
        const char* what;
        uint32_t width, height;  // written into the header of a 1 x 1 picture
        uintmax_t fileSize;      // 0: as written; larger: made sparse, no disk space used
        const char* named;
    };
    const Case cases[] = {
        {"a file larger than the limit", 1, 1, RgbaImage::MAX_PNG_BYTES + 1,
         "is larger than 32 MiB; it is not read"},
        {"a header of 5000 x 5000 pixels", 5000, 5000, 0,
         "5000 x 5000 pixels is more than the limit of 16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const support::ScratchDir scratch("hf-image");
        const std::string path = scratch / "big.png";
        RgbaImage dot;
        dot.width = dot.height = 1;
        dot.rgba = {1, 2, 3, 255};
        std::string error;
        ASSERT_TRUE(RgbaImage::WritePng(path, dot, &error)) << error;
        std::string bytes = support::ReadFile(path);
        // The signature (8 bytes), then IHDR: length, "IHDR", width, height, 5 more bytes, CRC.
        ASSERT_EQ(bytes.substr(12, 4), "IHDR");
        PutBigEndian(bytes, 16, c.width);
        PutBigEndian(bytes, 20, c.height);
        PutBigEndian(bytes, 29, PngCrc(bytes.substr(12, 17)));
        support::WriteFile(path, bytes);
        if (c.fileSize) std::filesystem::resize_file(path, c.fileSize);
        EXPECT_FALSE(RgbaImage::ReadPng(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
