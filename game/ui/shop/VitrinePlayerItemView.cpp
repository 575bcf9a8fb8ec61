/*
 * Turns one catalog entry and its saved state into what a shop tile shows. Init stores a copy of
 * the entry and UpdateView draws it, building the model through CreateModel only when asked, so a
 * plain state change costs no new model. Model, material copies and lit state belong together and
 * are replaced together.
 */
#include "game/ui/shop/VitrinePlayerItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/data/PlayersSettings.h"

#include <string>

namespace game {

namespace {

template <typename T>
void SetVisible(const engine::Ref<T>& widget, bool visible) {
    if (T* w = widget.Get()) w->gameObject().SetActive(visible);
}

}  // namespace

void VitrinePlayerItemView::Awake() {
    engine::ui::Button* b = button.Get();
    if (!b) b = gameObject().GetComponent<engine::ui::Button>();
    if (b)
        b->onClick.Add([self = engine::Ref<VitrinePlayerItemView>(this)] {
            if (VitrinePlayerItemView* tile = self.Get()) tile->OnTileClick();
        });
}

const PlayersSettings& VitrinePlayerItemView::Catalog() const {
    return _playersSettings ? *_playersSettings : PlayersSettings::Shared();
}

void VitrinePlayerItemView::Init(const PlayerData& playerData) {
    // Must be worked out before _playerData is overwritten, or the types would always match.
    const bool createModel = !modelObj || !_playerData || _playerData->PlayerType != playerData.PlayerType;
    _playerData = playerData;
    UpdateView(createModel);
}

void VitrinePlayerItemView::UpdateView(bool createModel) {
    if (!_playerData) return;
    const PlayerData& entry = *_playerData;
    const EPlayerType type = entry.PlayerType;
    if (createModel) CreateModel();
    if (entry.groupType == EPlayerGroupType::Premium) SetVisible(vipIconImage, true);

    NSGameData::GameData& data = NSGameData::GameData::Instance();
    bool unlocked = data.IsPlayerUnlocked(type);
    if (entry.groupType == EPlayerGroupType::ForAds) {
        NSGameData::PlayerStateData* record = data.GetPlayerStateData(type);
        // A bottle without a record counts as 0 videos watched. With a limit of 3 and 1 watched,
        // the badge reads "x2".
        const int remaining = GamePresets::SHP_ADS_COUNT_FOR_UNLOCK - (record ? record->adsShowed : 0);
        if (remaining <= 0) {
            data.SetPlayerLockStatus(type, true);
            // The record is fetched again because there may have been none before the unlock.
            if ((record = data.GetPlayerStateData(type))) record->isUnlocked = true;
            unlocked = true;
        } else if (engine::ui::Text* t = adsCountText.Get()) {
            t->SetText("x" + std::to_string(remaining));
        }
        if (engine::GameObject* badge = adsCountRoot.Get()) badge->SetActive(!unlocked);
    }
    SetVisible(borderImage, type == data.CurrentPlayer());
    SetVisible(instaIconImage, entry.isInstagram && !unlocked);
    SetVisible(lockIconImage, !unlocked && !entry.isInstagram && entry.groupType != EPlayerGroupType::ForAds);
    if (type != EPlayerType::BottleDefault) {
        // Premium bottles show their colours even while locked. BottleDefault has no material
        // copies to darken, so it counts as lit.
        _modelLit = unlocked || entry.groupType == EPlayerGroupType::Premium;
        modelMat.SetLit(_modelLit);
    } else {
        _modelLit = true;
    }
}

void VitrinePlayerItemView::CreateModel() {
    engine::World& world = gameObject().world();
    if (engine::GameObject* old = modelObj.Get()) {
        old->SetActive(false);  // gone from this frame's picture; destroyed at the end of it
        world.Destroy(old);
    }
    modelObj.Reset();
    // Dropped with the old model, before the early returns, so that a later SetLit cannot act on
    // materials of a model that is gone.
    modelMat = {};
    const PlayerData* entry = Catalog().GetPlayerData(_playerData->PlayerType);
    if (!entry) return;
    engine::GameObject* root = modelRoot.Get();
    engine::GameObject* model =
        ShopBottleModel::Create(world, *entry, root ? root->transform() : transform());
    if (!model) return;
    modelObj = model;
    // The tile darkens its own copies, so other models of the same bottle keep their colours.
    if (entry->PlayerType != EPlayerType::BottleDefault) modelMat = ShopBottleModel::TakeOwnMaterials(*model);
}

void VitrinePlayerItemView::OnTileClick() {
    // Calling an empty std::function throws, hence the test.
    if (_playerData && onClick) onClick(*_playerData);
}

}  // namespace game
