#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"

namespace rooms {

PropList OpeningProps() {
    return {};
}

}  // namespace rooms
