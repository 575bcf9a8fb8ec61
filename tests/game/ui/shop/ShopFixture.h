#pragma once
// The shop as the game ships it (ui/ShopScreen.json with its page and tile templates, the real
// bottle catalog) on a 1080 x 1920 screen, in a small world with the build switches, a canvas,
// tweens and the UI's pointer routing. Open() makes the screen and shows it as the screen
// manager would, then runs one frame.

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/window/OpenUrl.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "game/services/AdsController.h"
#include "game/ui/results/CurrencyAnimating.h"
#include "game/ui/results/ResultScreenComponents.h"
#include "game/ui/shop/GroupPlayersData.h"
#include "game/ui/shop/GroupPlayersPanel.h"
#include "game/ui/shop/GroupPlayersView.h"
#include "game/ui/shop/ShopComponents.h"
#include "game/ui/shop/UiScreenVitrine.h"
#include "game/ui/shop/VitrinePlayerItemView.h"
#include "platform/Deployment.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {

class ShopFixture : public ::testing::Test {
protected:
    static constexpr const char* MAKER_PAGE = "https://example.org/maker";

    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            RegisterGameComponents();
            RegisterResultScreenComponents();  // the flying coins
            RegisterShopComponents();
            registered = true;
        }
        engine::Layers::Reset();
        engine::Log::SetConsoleOutput(false);
        prefs = engine::Prefs::Open(dir / "prefs");
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        AdsController::ResetForTests();
        engine::Screen::SetDrawableSize(1080, 1920);
        platform::Deployment::Current().Set(platform::Deployment::SOCIAL_PAGE_URL, MAKER_PAGE);
        engine::OpenUrl::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::OpenUrl::SetOpener({});
        if (world) {
            world->RemoveModule(tweens.get());
            world->RemoveModule(ui.get());
        }
        world.reset();
        tweens.reset();
        ui.reset();
        library.reset();
        AdsController::ResetForTests();
        NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        engine::Log::SetEnabled(true);
        engine::Log::SetConsoleOutput(true);
    }

    /// catalog: the shop's own catalog instead of the shared one (it must outlive the test).
    void Open(bool premiumPage = true, const PlayersSettings* catalog = nullptr) {
        library = std::make_unique<engine::TemplateLibrary>();
        ASSERT_TRUE(library->AddFromJson("test/Scene.json", fmt::format(R"({{"objects":[
            {{"name":"Settings","components":[{{"type":"GameSettings","premiumPageEnabled":{}}}]}},
            {{"name":"UI","components":[{{"type":"Canvas"}}]}}]}})",
                                                                        premiumPage)));
        world = std::make_unique<engine::World>(library.get());
        tweens = std::make_unique<engine::TweenModule>();
        world->AddModule(tweens.get());
        ui = std::make_unique<engine::ui::UiModule>();
        world->AddModule(ui.get());
        world->Instantiate("test/Scene.json");
        engine::GameObject* o = world->Instantiate("ui/ShopScreen.json", &world->Find("UI")->transform());
        ASSERT_NE(o, nullptr);
        shop = o->GetComponent<UiScreenVitrine>();
        ASSERT_NE(shop, nullptr);
        panel = shop->_groupPlayersPanel.Get();
        ASSERT_NE(panel, nullptr);
        if (catalog) shop->_playersSettings = catalog;
        shop->On();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    }
    NSGameData::GameData& Data() { return NSGameData::GameData::Instance(); }
    AdsController& Ads() { return *AdsController::Instance(); }
    engine::ui::SnapScrollList& List() { return *panel->scroller.Get(); }

    /// Comes to rest on a page at once, as a finished swipe does.
    void GoToPage(int index) { List().ScrollToCell(index, 0.0f); }
    GroupPlayersView* PageView(int index) { return dynamic_cast<GroupPlayersView*>(List().ViewOf(index)); }
    /// The tile of a bottle on any page a view shows now, or nullptr.
    VitrinePlayerItemView* Tile(EPlayerType type) {
        for (engine::ui::ScrollCellView* v : List().ActiveCellViews())
            if (auto* page = dynamic_cast<GroupPlayersView*>(v))
                for (auto& tile : page->BottleItems())
                    if (tile && tile->Entry() && tile->Entry()->PlayerType == type) return tile.Get();
        return nullptr;
    }
    /// Presses the tile's button as a tap would.
    void TapTile(EPlayerType type) {
        VitrinePlayerItemView* tile = Tile(type);
        ASSERT_NE(tile, nullptr) << "no tile on the pages in view for " << PLAYER_TYPES.Name(type);
        tile->gameObject().GetComponent<engine::ui::Button>()->Click();
    }
    static void Click(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        button->Click();
    }
    static bool Visible(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    template <typename T>
    static bool Visible(const engine::Ref<T>& c) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return Visible(c.Get());
        else
            return c && c->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<none>"; }
    /// The colour of the model's body (its first renderer) as drawn now.
    static glm::vec4 BodyColor(VitrinePlayerItemView& tile) {
        engine::GameObject* model = tile.ModelObj();
        auto* r = model ? model->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        return r ? r->material()->color() : glm::vec4(-1.0f);
    }
    /// The strength of the body's silhouette line (-1 without a model).
    static float BodyOutline(VitrinePlayerItemView& tile) {
        engine::GameObject* model = tile.ModelObj();
        auto* r = model ? model->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        return r ? r->material()->GetColor(engine::Material::OUTLINE_COLOR).a : -1.0f;
    }
    /// Bottles of a catalog group in catalog order.
    static std::vector<EPlayerType> CatalogGroup(EPlayerGroupType group) {
        std::vector<EPlayerType> out;
        for (const PlayerData& e : PlayersSettings::Shared().bottleList)
            if (e.groupType == group) out.push_back(e.PlayerType);
        return out;
    }
    /// The stored document's record of a bottle, read back as a fresh start of the game would.
    bool StoredUnlocked(EPlayerType type) {
        NSGameData::GameData::ResetForTests();
        return Data().IsPlayerUnlocked(type);
    }

    EPlayerType StoredCurrentPlayer() {
        NSGameData::GameData::ResetForTests();
        return Data().CurrentPlayer();
    }

    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::TemplateLibrary> library;
    std::unique_ptr<engine::TweenModule> tweens;
    std::unique_ptr<engine::ui::UiModule> ui;
    std::unique_ptr<engine::World> world;
    UiScreenVitrine* shop = nullptr;
    GroupPlayersPanel* panel = nullptr;
    std::vector<std::string> opened;
};

}  // namespace game::test
