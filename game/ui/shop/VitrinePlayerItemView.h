#pragma once
// One bottle tile of the shop: a small 3D model of its bottle (lit when the bottle is unlocked,
// a black silhouette when it is locked), a selection frame on the current bottle, and badges:
// premium, Instagram (locked only), the number of rewarded videos still needed (locked video
// bottles), and a lock on other locked bottles. A tap on the tile calls onClick with its entry.
//
// UpdateView also finishes a video bottle whose saved count of watched videos has reached
// GamePresets::SHP_ADS_COUNT_FOR_UNLOCK while its record is still locked: it unlocks the record
// (not saved here; the next save keeps it). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/PlayerData.h"
#include "game/ui/shop/ShopBottleModel.h"

#include <functional>
#include <optional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PlayersSettings;

class VitrinePlayerItemView : public engine::Component {
public:
    // ---- Scene fields ----
    engine::Ref<engine::ui::Image> bgImage;
    /// The selection frame, visible on the current bottle's tile.
    engine::Ref<engine::ui::Image> borderImage;
    engine::Ref<engine::ui::Image> instaIconImage;
    /// Shown on premium bottles (and never hidden again on this tile).
    engine::Ref<engine::ui::Image> vipIconImage;
    /// The badge with the number of videos still needed, and its text ("x2").
    engine::Ref<engine::GameObject> adsCountRoot;
    engine::Ref<engine::ui::Text> adsCountText;
    /// Where the model copy goes (on the UI layer, seen by the tile's preview camera).
    engine::Ref<engine::GameObject> modelRoot;
    /// Optional: a lock shown on locked bottles that are neither video nor Instagram bottles.
    engine::Ref<engine::ui::Image> lockIconImage;
    /// Optional: the control whose click is the tile's tap (the tile's own Button when empty).
    engine::Ref<engine::ui::Button> button;

    /// The catalog (the shared one unless a test gives another).
    const PlayersSettings* _playersSettings = nullptr;
    std::function<void(const PlayerData&)> onClick;

    /// Shows an entry; a new model is made when the tile had none or showed another type.
    void Init(const PlayerData& playerData);
    /// Refreshes badges, frame and colours from the saved state; with createModel the model is
    /// made again first. Does nothing before Init.
    void UpdateView(bool createModel);
    /// The tap: calls onClick with the entry (when both are set).
    void OnTileClick();

    const std::optional<PlayerData>& Entry() const { return _playerData; }
    engine::GameObject* ModelObj() const { return modelObj.Get(); }
    /// Whether the model shows its own colours (false: a black silhouette).
    bool IsModelLit() const { return _modelLit; }

    void Awake() override;

private:
    void CreateModel();
    const PlayersSettings& Catalog() const;

    std::optional<PlayerData> _playerData;
    engine::Ref<engine::GameObject> modelObj;
    /// The tile's own copies of the model's materials (none for BottleDefault).
    ShopBottleModel::OwnMaterials modelMat;
    bool _modelLit = true;
};

}  // namespace game
