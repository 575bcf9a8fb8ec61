#pragma once
// The shop's paged list of bottles: the data source of a snapping list whose cells are pages
// (GroupPlayersView), one per group of bottles, in this order: coin bottles 1 to 9, coin
// bottles 10 to 18, the video bottles, and the premium bottles when the build's
// GameSettings::PremiumPageEnabled() is on. A row of dots shows the current page (opacity 1,
// the others 0.35) and a title plate, tinted in the page's colour like the background, names
// its group (titlesData). Main thread only.
//
// Data errors (logged): fewer than 18 coin bottles (the missing places stay empty; coin bottles
// beyond the 18th are not shown), a group without a title row (the title stays as it was).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollListDataSource.h"
#include "game/data/EPlayerGroupType.h"
#include "game/data/EPlayerType.h"
#include "game/data/PlayerData.h"
#include "game/ui/shop/ScrollTitleData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {
class Image;
class SnapScrollList;
class Text;
}  // namespace engine::ui

namespace game {

struct GroupPlayersData;

class GroupPlayersPanel : public engine::Component, public engine::ui::IScrollListDataSource {
public:
    using ScrollTitleData = game::ScrollTitleData;

    /// Bottles per coin page; the first two pages take exactly this many each.
    static constexpr int COIN_PAGE_SIZE = 9;
    static constexpr float ACTIVE_DOT_ALPHA = 1.0f;
    static constexpr float INACTIVE_DOT_ALPHA = 0.35f;

    // ---- Scene fields ----
    /// The shop's background, tinted with the page's colour.
    engine::Ref<engine::ui::Image> bgBlurImage;
    engine::Ref<engine::ui::Image> listTitleImage;
    engine::Ref<engine::ui::Text> listTitleText;
    engine::Ref<engine::ui::SnapScrollList> scroller;
    /// The page template; its root carries a GroupPlayersView and a fixed-width RectTransform.
    engine::TemplateRef itemPrefab;
    /// One dot per page, in page order; dots beyond the number of pages are hidden.
    std::vector<engine::Ref<engine::ui::Image>> scrollPageDots;
    /// One row per group that gets a page.
    std::vector<ScrollTitleData> titlesData;

    /// Given by the shop: a tile was tapped / the list came to rest on a page of that group.
    std::function<void(const PlayerData&)> onBottleClick;
    std::function<void(EPlayerGroupType)> onScrolled;

    EPlayerGroupType CurrentPlayerGroupType = EPlayerGroupType::ForCurrency;
    std::vector<std::shared_ptr<GroupPlayersData>> curItemsData;
    /// Reference units: the width of a page, read from the page template when the panel is made.
    float cellSize = 500.0f;
    int currentCellIndsex = 0;

    /// Rebuilds the pages from the three lists and goes to the first page (reporting ForCurrency
    /// to onScrolled when set).
    void GroupUpdate(const std::vector<PlayerData>& forCurrencyBottleDataList,
                     const std::vector<PlayerData>& forAdsBottleDataList,
                     const std::vector<PlayerData>& premiumBottleDataList);
    /// A random locked bottle of the current page that is not an Instagram bottle (uniform, from
    /// engine::Random); BottleDefault when there is none.
    EPlayerType GetRandomPlayerToShow() const;
    /// Whether the current page is a coin page with at least one locked non-Instagram bottle.
    bool ArePlayersCurrentGroupAvailable() const;
    /// Asks every page to refresh that bottle's tile (pages no view shows ignore it).
    void PlayerUpdate(EPlayerType playerType);

    // ---- Data source of the snapping list ----
    int GetNumberOfCells(engine::ui::SnapScrollList& list) override;
    float GetCellViewSize(engine::ui::SnapScrollList& list, int dataIndex) override;
    engine::ui::ScrollCellView* GetCellView(engine::ui::SnapScrollList& list, int dataIndex,
                                            int cellIndex) override;
    /// The list came to rest on a cell.
    void ScrollerSnappedDelegate(int cellIndex, engine::ui::ScrollCellView* view);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const GroupPlayersData* CurrentPage() const;
    void UpdatePageDots();
    void ShowTitle(EPlayerGroupType group);
    void OnPlayerClick(const PlayerData& entry);
    void BecomeDataSource();

    engine::ListenerId _snapListener = 0;
};

}  // namespace game
