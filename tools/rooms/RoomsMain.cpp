// hf-rooms writes the furniture and room templates of assets/ from the layouts in Props.cpp and
// Rooms.cpp, checking every planned route against the bottle's flight on the way.
//   hf-rooms [ASSETS_DIR [ROUTES_FILE]]   (defaults: the source tree's assets folder and
//                                         tools/rooms/routes.json, the planned taps per room)
// Exits with 1 when a route fails its check; the files are written either way, for a look.

#include "tools/rooms/Props.h"
#include "tools/rooms/Rooms.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : HF_SOURCE_ASSETS_DIR;
    for (const char* dir :
         {"props/bathroom", "props/kids", "props/kitchen", "props/garage", "props/gym", "props/living",
          "props/cartoon", "props/common", "rooms/composite", "rooms/finish"})
        std::filesystem::create_directories(std::filesystem::path(assets) / dir);
    const auto props = rooms::WriteProps(assets);
    const std::string routes = argc > 2 ? argv[2] : HF_ROOM_ROUTES_FILE;
    const int failures = rooms::WriteRooms(assets, routes, props);
    std::cout << props.size() << " props written; " << failures << " route(s) failing\n";
    return failures == 0 ? 0 : 1;
}
