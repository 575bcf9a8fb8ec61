// What the player sees of these screens (and of the settings page and the keyboard's focus
// ring): every text fits its box in every language, and pictures of each screen and page at two
// window sizes (kept in the build folder,
// tests/game/ui_consent/pictures, for looking at).

#include "ConsentFixture.h"

#include "engine/ui/SoftwareUiRenderer.h"
#include "game/ui/consent/UIRateUs.h"
#include "game/ui/consent/UiScreenHello.h"

#include <filesystem>

namespace {

using game::EUIType;
using game::UIController;
using Page = game::UiScreenHello::PageType;

const glm::vec4 SKY_TOP{0.38f, 0.72f, 0.98f, 1.0f};
const glm::vec4 SKY_BOTTOM{0.62f, 0.86f, 1.0f, 1.0f};

class ConsentPicturesTest : public game::test::ConsentFixture {
protected:
    // SetUp has already chosen 1080 by 1920, so call this before Build for the scene to be laid
    // out at the new size from its first frame.
    void Resize(int w, int h) {
        engine::Screen::SetDrawableSize(w, h);
        engine::ui::UiScreen::SetSize(w, h);
    }
    // Draws the interface over a sky gradient, writes the PNG and keeps a copy of the pixels.
    // Pixel reads that copy, so it reflects the latest Save and not the current state of the
    // scene.
    void Save(const std::string& file, int w, int h) {
        // One picture per size for the whole test: the UI uploads its textures once per renderer.
        if (!renderer || renderer->Width() != w)
            renderer = std::make_unique<engine::ui::SoftwareUiRenderer>(w, h);
        engine::ui::SoftwareUiRenderer& target = *renderer;
        target.ClearGradient(SKY_TOP, SKY_BOTTOM);
        ui.Draw(*world, target);
        std::filesystem::create_directories(HF_CONSENT_PICTURES_DIR);
        std::string error;
        EXPECT_TRUE(target.WritePng(std::string(HF_CONSENT_PICTURES_DIR) + "/" + file, &error)) << error;
        last = target.Pixels();
        lastWidth = w;
    }
    glm::ivec4 Pixel(int x, int y) const {
        // Rows follow one another with four bytes per pixel. In a picture 540 wide, the point
        // (270, 5) starts at (5 * 540 + 270) * 4 = 11880.
        const size_t i = (size_t(y) * lastWidth + x) * 4;
        return {last[i], last[i + 1], last[i + 2], last[i + 3]};
    }
    /// Every shown text of the screens laid out in its box without cutting a word.
    void ExpectTextsFit(const std::string& where) {
        for (auto* text : world->FindObjectsOfType<engine::ui::Text>()) {
            // An empty text has nothing to cut off or shrink.
            if (text->text.empty()) continue;
            const engine::ui::TextLayout& layout = text->CurrentLayout();
            EXPECT_TRUE(layout.fits) << where << ": '" << text->text << "' on " << text->gameObject().name
                                     << " does not fit its box";
            EXPECT_EQ(layout.missingGlyphs, 0)
                << where << ": '" << text->text << "' has characters no font has";
            // A text can fit simply because it was made smaller, so fitting alone isn't enough; 34
            // is the lower limit on the size it ends up with.
            EXPECT_GE(text->ResolvedFontSize(), 34.0f) << where << ": '" << text->text << "' shrank too far";
        }
    }

    std::unique_ptr<engine::ui::SoftwareUiRenderer> renderer;
    std::vector<uint8_t> last;
    int lastWidth = 1;
};

TEST_F(ConsentPicturesTest, EveryTextFitsItsBoxInEveryLanguage) {
    Build();
    auto* hello = dynamic_cast<game::UiScreenHello*>(UIController::ShowWindow(EUIType::GdprScreen));
    ASSERT_NE(hello, nullptr);
    // The banner stays up during the loops, so its text is measured along with each screen.
    game::WarningHello::Instance()->Show();
    for (const char* code : {"en", "ru", "tr", "ja", "zh"}) {
        // The language changes while the screens are alive, so this also covers texts that were
        // first laid out in another language.
        platform::Localization::SetLanguage(code);
        for (Page p : {Page::Welcome, Page::Description, Page::Select, Page::Warning}) {
            hello->ShowCanvas(p);
            ExpectTextsFit(std::string(code) + " consent page " + std::to_string(int(p)));
        }
        for (EUIType type :
             {EUIType::RateUsScreen, EUIType::PauseScreen, EUIType::ExitScreen, EUIType::OptionsScreen}) {
            UIController::ShowWindow(type);
            ExpectTextsFit(std::string(code) + " " + std::string(game::UI_TYPES.Name(type)));
            // Takes the screen off again, leaving the consent screen on top for the next type and
            // the next language.
            UIController::Return();
        }
    }
    platform::Localization::SetLanguage("en");
}

struct PictureCase {
    glm::ivec2 size;
    const char* language;
};
// Joins the picture helpers with a size and language per run; each run gets its own SetUp and
// TearDown.
class PicturesAtSize : public ConsentPicturesTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PicturesAtSize, EveryScreenAndPageWithTheBannerAtTheTop) {
    {
        const glm::ivec2 size = GetParam().size;
        Resize(size.x, size.y);
        platform::Localization::SetLanguage(GetParam().language);
        Build();
        // For English at 540 by 960 this is "_en_540x960.png", so the cases don't overwrite each
        // other's files.
        const std::string suffix = "_" + std::string(GetParam().language) + "_" + std::to_string(size.x) +
                                   "x" + std::to_string(size.y) + ".png";
        Data().AnaliticsAllowed = Data().AdsAllowed = true;  // a first-time player's switches
        auto* hello = dynamic_cast<game::UiScreenHello*>(UIController::ShowWindow(EUIType::GdprScreen));
        ASSERT_NE(hello, nullptr);
        Frames(20);  // the show animation settles
        // Indexed by the page's enum value, so the order here has to follow the order of PageType.
        const char* names[] = {"consent_welcome", "consent_description", "consent_select", "consent_warning"};
        for (Page p : {Page::Welcome, Page::Description, Page::Select, Page::Warning}) {
            hello->ShowCanvas(p);
            Frames(1);
            Save(names[int(p)] + suffix, size.x, size.y);
        }
        UIController::Return();
        game::WarningHello::Instance()->Show();
        Frames(1);
        Save("warning_banner" + suffix, size.x, size.y);
        // The banner's strip is the warning colour, right at the top.
        const glm::ivec4 strip = Pixel(size.x / 2, size.y * 10 / 1920);
        // The sky behind has red near 97 and blue near 250 at the top, so both checks fail if the
        // banner isn't drawn.
        EXPECT_GT(strip.r, 200);
        EXPECT_LT(strip.b, 120);
        game::WarningHello::Instance()->Hide();

        auto* rate = dynamic_cast<game::UIRateUs*>(UIController::ShowWindow(EUIType::RateUsScreen));
        ASSERT_NE(rate, nullptr);
        rate->OnBtnStarClicked(4);
        Frames(20);
        Save("rate" + suffix, size.x, size.y);
        UIController::Return();
        for (EUIType type : {EUIType::PauseScreen, EUIType::ExitScreen, EUIType::OptionsScreen}) {
            UIController::ShowWindow(type);
            Frames(20);
            Save(std::string(type == EUIType::PauseScreen  ? "pause"
                             : type == EUIType::ExitScreen ? "exit"
                                                           : "options") +
                     suffix,
                 size.x, size.y);
            UIController::Return();
        }

        // The keyboard's focus ring around the pause screen's button, in the gold of the ring.
        auto* pause = UIController::ShowWindow(EUIType::PauseScreen);
        ASSERT_NE(pause, nullptr);
        Frames(20);
        // Focus is set directly, without a key press, so the picture doesn't depend on keyboard
        // routing.
        ui.Focus().SetFocused(pause->defaultFocus.Get());
        Frames(1);
        Save("pause_focus" + suffix, size.x, size.y);
        const engine::ui::UiRect button =
            pause->defaultFocus->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // Samples slightly above the button's top edge, where y is smaller. The gap is 0.004 of
        // the height, about 3.8 pixels at 960 and 7.7 at 1920, so it grows with the window.
        const glm::ivec4 ring =
            Pixel(int(button.x + button.width / 2), int(button.y - 0.004f * float(size.y)));
        EXPECT_GT(ring.r, 200) << "gold just above the button";
        EXPECT_GT(ring.g, 150);
        EXPECT_LT(ring.b, 110);
        // Focus is dropped before the screen that owns the button closes.
        ui.Focus().Clear();
        UIController::Return();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PicturesAtSize,
                         ::testing::Values(PictureCase{{540, 960}, "en"}, PictureCase{{1080, 1920}, "en"},
                                           PictureCase{{540, 960}, "ru"}, PictureCase{{540, 960}, "ja"}),
                         [](const auto& info) {
                             // Gives names such as "en_540x960". GoogleTest accepts letters,
                             // digits and underscores here and needs each name to be unique, so a
                             // new case must differ in language or size.
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.size.x) + "x" +
                                    std::to_string(info.param.size.y);
                         });

}  // namespace
