#include "game/services/AdsController.h"

namespace game {

AdsController* AdsController::Instance() {
    static AdsController instance;
    return &instance;
}

}  // namespace game
