/*
 * Rewrites two level labels on demand and reads a fill amount anew each frame. NewRoom() must be
 * called again for the labels to follow a new level.
 */
#include "game/ui/hud/UIFill.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/data/GameData.h"

#include <string>

namespace game {

void UIFill::NewRoom() {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    int current = 0;
    if (data.LastRoomType() == RoomType::Undefined) {
        const GameController* room = GameController::Instance();
        // With neither a saved room type nor a controller the level counts as 0, so the labels
        // read 1 and 2.
        current = room ? room->Progress().CurrentLevel : 0;
    } else {
        current = data.ProgressLvl();
    }
    if (engine::ui::Text* a = labelA.Get()) a->SetText(std::to_string(current + 1));
    if (engine::ui::Text* b = labelB.Get()) b->SetText(std::to_string(current + 2));
}

void UIFill::Start() {
    NewRoom();
}

void UIFill::Update() {
    const GameController* room = GameController::Instance();
    if (engine::ui::Image* fill = levelProgress.Get(); fill && room)
        fill->SetFillAmount(room->Progress().CurrentProgressNormalized);
}

}  // namespace game
