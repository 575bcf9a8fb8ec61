// The small text components (product name, web address, language font fixes), the term tables
// of these screens in every language, and the game scene's screen table rows for them.

#include "ConsentFixture.h"

#include "game/ui/LocalizedText.h"
#include "game/ui/UISettings.h"
#include "game/ui/consent/LocalizeReplaceFont.h"
#include "game/ui/consent/TextReplacer.h"
#include "game/ui/consent/TextUrl.h"
#include "game/ui/consent/UIExit.h"
#include "game/ui/consent/UIPause.h"
#include "game/ui/consent/UIRateUs.h"
#include "game/ui/consent/UiScreenHello.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>

namespace {

using engine::ui::Text;

// Checks the text components on bare objects, then reads the screens' JSON templates and
// translation tables to check their content. The component tests put together an inactive object,
// add and configure its components, and activate it so that they wake with their fields set. The
// template tests collect terms from the files or instantiate the prefabs named in the screen
// table. The current language is shared static state, so tear-down returns it to English for
// whatever runs next.
class TextComponentsTest : public game::test::ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        platform::Localization::SetLanguage("en");
        ConsentFixture::TearDown();
    }
    // Returns the text component and, when asked, hands out its object through the second
    // argument. The object stays inactive, so the caller has to activate it after adding and
    // configuring the other components.
    Text* MakeText(const std::string& value, engine::GameObject** object = nullptr) {
        engine::GameObject* o = world->CreateObject("Label");
        o->SetActive(false);  // components below wake together when it is shown
        auto* t = o->AddComponent<Text>();
        t->text = value;
        if (object) *object = o;
        return t;
    }
};

// Follows the name through three routes: waking with a localised term, a forced pass over text set
// by hand, and a language switch that writes a new text.
TEST_F(TextComponentsTest, TheProductNameReplacesEveryPlaceholderOnceAndComesBackAfterALanguageSwitch) {
    engine::GameObject* o = nullptr;
    Text* text = MakeText("", &o);
    auto* localized = o->AddComponent<game::LocalizedText>();
    localized->term = "RATE_TITLE";
    auto* replacer = o->AddComponent<game::TextReplacer>();
    replacer->parameter = "{APP}";
    // Both the term and the placeholder are set by now, so waking yields the translated title with
    // the name already filled in.
    o->SetActive(true);
    EXPECT_EQ(text->text, "Enjoying Houseflip?");

    text->text = "{APP} and {APP}";
    replacer->Force();
    EXPECT_EQ(text->text, "Houseflip and Houseflip");
    replacer->Force();
    EXPECT_EQ(text->text, "Houseflip and Houseflip") << "a second application changes nothing";

    // Switching writes the Russian text with its placeholder, so the replacement has to run again
    // after the translation for this to hold.
    platform::Localization::SetLanguage("ru");
    EXPECT_EQ(text->text, "Нравится Houseflip?");
    // The two placeholders each become two, giving four. The search must go on behind the inserted
    // text, because starting over would find the placeholder it had just written.
    EXPECT_EQ(game::TextReplacer::ReplaceAll("a{P}{P}b", "{P}", "{P}{P}"), "a{P}{P}{P}{P}b")
        << "a name that holds the placeholder does not loop";
}

// Only the two web schemes open. A file address and an empty text must leave the list of opened
// addresses empty.
TEST_F(TextComponentsTest, ATappedAddressOpensOnlyWhenItIsAWebAddress) {
    const struct {
        const char* text;
        bool opens;
    } cases[] = {{"https://houseflip.example.org/privacy", true},
                 {"http://example.org", true},
                 {"file:///etc/passwd", false},
                 {"", false}};
    for (const auto& c : cases) {
        engine::GameObject* o = nullptr;
        MakeText(c.text, &o);
        auto* url = o->AddComponent<game::TextUrl>();
        o->SetActive(true);
        // The fixture's list gathers addresses across the loop, so it is emptied to compare each
        // case with its own tap alone.
        opened.clear();
        // The second argument tells whether the release happened over the text. The same component
        // gets false first and then true, so only the release differs.
        url->OnPointerUp({}, false);
        EXPECT_TRUE(opened.empty()) << "a press released outside is no tap";
        url->OnPointerUp({}, true);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.text;
    }
}

// Best fit starts on in each case and the same font name is set. Russian and Turkish turn bold and
// keep best fit, Japanese loses best fit but stays regular, and English and Chinese keep both
// settings.
TEST_F(TextComponentsTest, FontFixesFollowTheLanguage) {
    const struct {
        const char* language;
        engine::ui::FontStyle style;
        bool bestFit;
    } cases[] = {{"ru", engine::ui::FontStyle::Bold, true},
                 {"tr", engine::ui::FontStyle::Bold, true},
                 {"ja", engine::ui::FontStyle::Regular, false},
                 {"en", engine::ui::FontStyle::Regular, true},
                 {"zh", engine::ui::FontStyle::Regular, true}};
    for (const auto& c : cases) {
        // The language is chosen before the label is activated, so the font fix already sees it
        // when it wakes.
        platform::Localization::SetLanguage(c.language);
        engine::GameObject* o = nullptr;
        Text* text = MakeText("x", &o);
        text->bestFit = true;
        o->AddComponent<game::LocalizeReplaceFont>()->font = "Bold";
        o->SetActive(true);
        EXPECT_EQ(text->fontStyle, c.style) << c.language;
        EXPECT_EQ(text->bestFit, c.bestFit) << c.language;
    }
}

TEST_F(TextComponentsTest, AFontFixWithoutFontOrTextWarnsNamingTheObject) {
    // The recorder is created before the objects, because the warnings are logged while their
    // components wake.
    game::test::LogRecorder log;
    engine::GameObject* noFont = world->CreateObject("NoFont");
    noFont->AddComponent<Text>();
    // This object is active, so the component wakes as it is added, before a font could be set,
    // and finds none.
    noFont->AddComponent<game::LocalizeReplaceFont>();
    engine::GameObject* noText = world->CreateObject("Bare");
    // Kept inactive until the font is set, so that the missing text is the only thing left to
    // complain about.
    noText->SetActive(false);
    noText->AddComponent<game::LocalizeReplaceFont>()->font = "Regular";
    noText->SetActive(true);
    EXPECT_EQ(log.Find(engine::LogLevel::Warning, {"font is null on NoFont"}).size(), 1u);
    EXPECT_EQ(log.Find(engine::LogLevel::Warning, {"text is null on Bare"}).size(), 1u);
}

// Every term these screens use has a text in every language, and the product-name placeholder
// survives translation where the English text has it.
TEST_F(TextComponentsTest, EveryTermOfTheseScreensIsTranslatedInEveryLanguage) {
    // A set, so a term used on several screens is looked up once per language.
    std::set<std::string> terms;
    // Walks a template depth first. It is a std::function because the lambda calls itself, and the
    // empty-array defaults end the recursion at nodes without components or children.
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& n) {
        for (const auto& c : n.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "LocalizedText") terms.insert(c.value("term", ""));
        for (const auto& child : n.value("children", nlohmann::json::array())) collect(child);
    };
    for (const char* file : {"ui/GdprScreen.json", "ui/RateUsScreen.json", "ui/PauseScreen.json",
                             "ui/ExitScreen.json", "ui/WarningBanner.json"}) {
        // Takes the fixture's library when there is one and a default library otherwise.
        auto path = library ? library->Resolve(file) : engine::TemplateLibrary().Resolve(file);
        ASSERT_TRUE(path) << file;
        collect(nlohmann::json::parse(std::ifstream(*path)));
    }
    // Guards against an empty pass: if the walk found no terms, the loops below would check
    // nothing and still succeed.
    ASSERT_GT(terms.size(), 20u);
    // A language without a table file yields an empty object, so the check below fails with the
    // language and term named instead of the parser throwing.
    auto table = [](const std::string& code) {
        auto path = engine::TemplateLibrary().Resolve("localisation/" + code + "/consent.json");
        return path ? nlohmann::json::parse(std::ifstream(*path)) : nlohmann::json::object();
    };
    const nlohmann::json english = table("en");
    // English comes first for a reason: its pass proves that each term exists in the English table
    // before that constant table is indexed for the other languages, where a missing key would be
    // undefined behaviour.
    for (const char* code : {"en", "ru", "tr", "ja", "zh"}) {
        const nlohmann::json t = table(code);
        for (const std::string& term : terms) {
            // The key is tested before the table is indexed, and the assertion leaves the test on
            // the first gap, so the lines below can rely on the entry.
            ASSERT_TRUE(t.contains(term) && !t[term].get<std::string>().empty()) << code << ": " << term;
            const bool named = english[term].get<std::string>().find("{APP}") != std::string::npos;
            // Compares both ways: a translation that lost the placeholder fails, and so does one
            // that has it where the English text does not.
            EXPECT_EQ(t[term].get<std::string>().find("{APP}") != std::string::npos, named)
                << code << ": " << term;
        }
    }
}

// The game scene's screen table opens these types with the right screen classes.
TEST_F(TextComponentsTest, TheGameScreenTableMapsTheseTypesToTheirScreens) {
    engine::TemplateLibrary assets;
    world = std::make_unique<engine::World>(&assets);
    engine::GameObject* table = world->Instantiate("ui/ScreenTable.json");
    ASSERT_NE(table, nullptr);
    auto* settings = table->GetComponent<game::UISettings>();
    ASSERT_NE(settings, nullptr);
    // Pairs a type with a predicate, since a class cannot be stored in a table. The cast result
    // converts to bool, so a null pointer counts as the wrong class.
    const struct {
        game::EUIType type;
        std::function<bool(game::UIScreen*)> isRightClass;
    } cases[] = {
        {game::EUIType::GdprScreen, [](game::UIScreen* s) { return dynamic_cast<game::UiScreenHello*>(s); }},
        {game::EUIType::RateUsScreen, [](game::UIScreen* s) { return dynamic_cast<game::UIRateUs*>(s); }},
        {game::EUIType::PauseScreen, [](game::UIScreen* s) { return dynamic_cast<game::UIPause*>(s); }},
        {game::EUIType::ExitScreen, [](game::UIScreen* s) { return dynamic_cast<game::UIExit*>(s); }},
    };
    // Follows the path from type to screen: find the row, instantiate the prefab it names, and
    // fetch the screen through its base class.
    for (const auto& c : cases) {
        const game::UIData* row = settings->Find(c.type);
        ASSERT_NE(row, nullptr) << game::UI_TYPES.Name(c.type);
        engine::GameObject* copy = world->Instantiate(row->screenPrefab.Path());
        ASSERT_NE(copy, nullptr) << row->screenPrefab.Path();
        auto* screen = copy->GetComponent<game::UIScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.isRightClass(screen)) << row->screenPrefab.Path();
        // The type the screen reports must equal the key under which its row was found.
        EXPECT_EQ(screen->ScreenType(), c.type) << row->screenPrefab.Path();
        EXPECT_FALSE(screen->IsShown()) << "starts hidden";
    }
}

}  // namespace
