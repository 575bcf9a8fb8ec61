#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"

namespace rooms {

PropList DressingProps() {
    return {};
}

}  // namespace rooms
