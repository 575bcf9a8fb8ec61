/*
 * Turns the bottle lists into shared page objects and serves them to the snapping list.
 * GroupUpdate refills curItemsData and then has the list reload; the list asks back for count,
 * size and cell views, and GetCellView binds a page to a GroupPlayersView. When the list comes to
 * rest, ScrollerSnappedDelegate moves the current index and group together, and the dots, the
 * title and the locked-bottle queries follow from them. Taps travel the other way, from a page
 * view through OnPlayerClick to onBottleClick.
 */
#include "game/ui/shop/GroupPlayersPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/GameSettings.h"
#include "game/debug/DebugManager.h"
#include "game/ui/shop/GroupPlayersData.h"
#include "game/ui/shop/GroupPlayersView.h"
#include "platform/localisation/Localization.h"

#include <algorithm>
#include <string>
#include <typeindex>

namespace game {

namespace {

/// The width of a template's root rectangle, or std::nullopt when it has none.
std::optional<float> TemplateWidth(const engine::Template& t) {
    if (t.Roots().empty()) return std::nullopt;
    for (const engine::TemplateComponent& c : t.Roots().front().components) {
        if (!c.type || c.type->type != std::type_index(typeid(engine::ui::RectTransform))) continue;
        // Reads the width without building a page: a loose RectTransform gets the template's
        // stored fields, applied with an empty context, and is dropped after sizeDelta.x is read.
        auto probe = c.type->create();
        const engine::ResolveContext ctx;
        for (const engine::FieldApplier& apply : c.fields) apply(*probe, ctx);
        return static_cast<engine::ui::RectTransform&>(*probe).sizeDelta.x;
    }
    return std::nullopt;
}

std::vector<PlayerData> Slice(const std::vector<PlayerData>& list, size_t from, size_t count) {
    // Clamps to the list: with 12 bottles, from 9 and count 9 end at min(12, 18) = 12 and give 3.
    // With 7 bottles, from 9 lies past the end, so this test must precede the iterator arithmetic.
    if (from >= list.size()) return {};
    return {list.begin() + long(from), list.begin() + long(std::min(list.size(), from + count))};
}

}  // namespace

void GroupPlayersPanel::Awake() {
    if (const engine::Template* page = itemPrefab.Get()) {
        // A missing or non-positive width leaves cellSize at the value it had.
        if (const std::optional<float> width = TemplateWidth(*page); width && *width > 0.0f)
            cellSize = *width;
        else
            engine::Log::Error("shop: the page template '{}' has no root rectangle with a width",
                               itemPrefab.Path());
    }
    BecomeDataSource();
}

void GroupPlayersPanel::Start() {
    BecomeDataSource();
    // A listener id of 0 means not subscribed; the test keeps a second Start from handling every
    // snap twice.
    if (engine::ui::SnapScrollList* list = scroller.Get(); list && !_snapListener)
        _snapListener = list->snapped.Add(
            [self = engine::Ref<GroupPlayersPanel>(this)](int cell, engine::ui::ScrollCellView* v) {
                if (GroupPlayersPanel* panel = self.Get()) panel->ScrollerSnappedDelegate(cell, v);
            });
    UpdatePageDots();
}

void GroupPlayersPanel::OnDestroy() {
    engine::ui::SnapScrollList* list = scroller.Get();
    if (!list) return;
    // Clears the source only while it is still this panel, so one set by someone else stays in
    // place.
    if (list->DataSource() == this) list->SetDataSource(nullptr);
    if (_snapListener) list->snapped.Remove(_snapListener);
}

void GroupPlayersPanel::BecomeDataSource() {
    if (engine::ui::SnapScrollList* list = scroller.Get()) list->SetDataSource(this);
}

void GroupPlayersPanel::GroupUpdate(const std::vector<PlayerData>& forCurrencyBottleDataList,
                                    const std::vector<PlayerData>& forAdsBottleDataList,
                                    const std::vector<PlayerData>& premiumBottleDataList) {
    // A view still bound to an old page keeps that page alive through its own shared pointer until
    // it is given another.
    curItemsData.clear();
    // Too few bottles do not stop the build. With 7, the first coin page holds 7 and the second is
    // added empty, so the video page stays at index 2.
    if (forCurrencyBottleDataList.size() < size_t(2 * COIN_PAGE_SIZE))
        engine::Log::Error("shop: the catalog has {} coin bottles; the two coin pages need {}",
                           forCurrencyBottleDataList.size(), 2 * COIN_PAGE_SIZE);
    auto addPage = [this](std::vector<PlayerData> bottles, EPlayerGroupType group) {
        auto page = std::make_shared<GroupPlayersData>();
        page->BottleDataList = std::move(bottles);
        page->PlayerGroupType = group;
        curItemsData.push_back(std::move(page));
    };
    addPage(Slice(forCurrencyBottleDataList, 0, COIN_PAGE_SIZE), EPlayerGroupType::ForCurrency);
    addPage(Slice(forCurrencyBottleDataList, COIN_PAGE_SIZE, COIN_PAGE_SIZE), EPlayerGroupType::ForCurrency);
    addPage(forAdsBottleDataList, EPlayerGroupType::ForAds);
    const GameSettings* settings = GameSettings::Instance();
    if (settings && settings->PremiumPageEnabled()) addPage(premiumBottleDataList, EPlayerGroupType::Premium);

    BecomeDataSource();
    // The reload comes after the pages and the source are set, because the list gets its cells
    // from this panel.
    if (engine::ui::SnapScrollList* list = scroller.Get()) list->ReloadData(0.0f);

    currentCellIndsex = 0;
    UpdatePageDots();
    ShowTitle(EPlayerGroupType::ForCurrency);
    // Set before onScrolled runs, so a handler that queries the panel already sees the first page.
    CurrentPlayerGroupType = EPlayerGroupType::ForCurrency;
    if (onScrolled) onScrolled(EPlayerGroupType::ForCurrency);
}

const GroupPlayersData* GroupPlayersPanel::CurrentPage() const {
    // Covers the time before the first GroupUpdate, when the index is 0 but there are no pages.
    // The returned pointer belongs to curItemsData and should not be kept across a GroupUpdate.
    if (currentCellIndsex < 0 || size_t(currentCellIndsex) >= curItemsData.size()) return nullptr;
    return curItemsData[size_t(currentCellIndsex)].get();
}

EPlayerType GroupPlayersPanel::GetRandomPlayerToShow() const {
    const GroupPlayersData* page = CurrentPage();
    if (!page) return EPlayerType::BottleDefault;
    const NSGameData::GameData& data = NSGameData::GameData::Instance();
    std::vector<EPlayerType> candidates;
    for (const PlayerData& e : page->BottleDataList)
        if (!data.IsPlayerUnlocked(e.PlayerType) && !e.isInstagram) candidates.push_back(e.PlayerType);
    if (candidates.empty()) return EPlayerType::BottleDefault;
    // Relies on the upper bound being exclusive: three candidates must give 0, 1 or 2.
    return candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
}

bool GroupPlayersPanel::ArePlayersCurrentGroupAvailable() const {
    if (CurrentPlayerGroupType != EPlayerGroupType::ForCurrency) return false;
    const GroupPlayersData* page = CurrentPage();
    if (!page) return false;
    const NSGameData::GameData& data = NSGameData::GameData::Instance();
    // The same filter as in GetRandomPlayerToShow; change both together, or a true here may no
    // longer mean that a bottle can be picked there.
    return std::any_of(page->BottleDataList.begin(), page->BottleDataList.end(), [&](const PlayerData& e) {
        return !data.IsPlayerUnlocked(e.PlayerType) && !e.isInstagram;
    });
}

void GroupPlayersPanel::PlayerUpdate(EPlayerType playerType) {
    for (const auto& page : curItemsData)
        if (page) page->Refresh(playerType);
}

// ---- Data source ----

int GroupPlayersPanel::GetNumberOfCells(engine::ui::SnapScrollList&) {
    return int(curItemsData.size());
}

float GroupPlayersPanel::GetCellViewSize(engine::ui::SnapScrollList&, int) {
    return cellSize;
}

engine::ui::ScrollCellView* GroupPlayersPanel::GetCellView(engine::ui::SnapScrollList& list, int dataIndex,
                                                           int) {
    const engine::Template* page = itemPrefab.Get();
    if (!page || dataIndex < 0 || size_t(dataIndex) >= curItemsData.size()) return nullptr;
    engine::ui::ScrollCellView* cell = list.GetCellView(*page);
    auto* view = dynamic_cast<GroupPlayersView*>(cell);
    if (!view) {
        // A cell without the expected component is handed back unbound; a null cell is passed on
        // without this message.
        if (cell)
            engine::Log::Error("shop: the page template '{}' has no GroupPlayersView on its root",
                               itemPrefab.Path());
        return cell;
    }
    view->gameObject().name = "Cell " + std::to_string(dataIndex);
    view->UpdateByData(curItemsData[size_t(dataIndex)]);
    // Replaces whatever handler the view had. It may be set after UpdateByData because the tiles
    // look it up when tapped, not when built.
    view->onBottleClick = [self = engine::Ref<GroupPlayersPanel>(this)](const PlayerData& e) {
        if (GroupPlayersPanel* panel = self.Get()) panel->OnPlayerClick(e);
    };
    return view;
}

void GroupPlayersPanel::ScrollerSnappedDelegate(int cellIndex, engine::ui::ScrollCellView* view) {
    const auto* pageView = dynamic_cast<GroupPlayersView*>(view);
    const GroupPlayersData* page = pageView ? pageView->BuyGroupPlayersData() : nullptr;
    // The view's own data index wins over the reported cell index. Without a view, cell 2 gives
    // index 2, and the next line takes the page from curItemsData[2], the video page.
    const int index = view && view->dataIndex >= 0 ? view->dataIndex : cellIndex;
    if (!page && index >= 0 && size_t(index) < curItemsData.size()) page = curItemsData[size_t(index)].get();
    // With no page found, the index, group, dots and title all stay as they were.
    if (!page) return;
    CurrentPlayerGroupType = page->PlayerGroupType;
    currentCellIndsex = index;
    UpdatePageDots();
    ShowTitle(CurrentPlayerGroupType);
    if (onScrolled) onScrolled(CurrentPlayerGroupType);
}

// ---- Looks ----

void GroupPlayersPanel::UpdatePageDots() {
    for (size_t i = 0; i < scrollPageDots.size(); ++i) {
        engine::ui::Image* dot = scrollPageDots[i].Get();
        if (!dot) continue;
        // Before the first GroupUpdate there are no pages, and the dots keep their scene
        // visibility. Later, with four dots and three pages, the dot at index 3 is hidden.
        if (!curItemsData.empty()) dot->gameObject().SetActive(i < curItemsData.size());
        dot->SetAlpha(int(i) == currentCellIndsex ? ACTIVE_DOT_ALPHA : INACTIVE_DOT_ALPHA);
    }
}

void GroupPlayersPanel::ShowTitle(EPlayerGroupType group) {
    const auto row = std::find_if(titlesData.begin(), titlesData.end(),
                                  [group](const ScrollTitleData& r) { return r.PlayerGroupType == group; });
    // Leaves before any widget is touched, so one group's colour never ends up beside another
    // group's text. If two rows share a group, the first is used.
    if (row == titlesData.end()) {
        engine::Log::Error("shop: no page title row for the group {}", PLAYER_GROUP_TYPES.Name(group));
        return;
    }
    if (engine::ui::Image* plate = listTitleImage.Get()) plate->SetColor(row->color);
    if (engine::ui::Image* bg = bgBlurImage.Get()) bg->SetColor(row->color);
    if (engine::ui::Text* title = listTitleText.Get()) {
        title->SetColor(row->textColor);
        title->SetText(platform::Localization::GetTranslation(row->titleStr));
    }
}

void GroupPlayersPanel::OnPlayerClick(const PlayerData& entry) {
    DebugManager::Log(std::string("[GroupPlayersPanel::OnPlayerClick] ") +
                      std::string(PLAYER_TYPES.Name(entry.PlayerType)) + " " +
                      std::string(PLAYER_GROUP_TYPES.Name(entry.groupType)));
    if (onBottleClick) onBottleClick(entry);
}

}  // namespace game
