// Templates: any text given as a template (with every engine and game component type
// registered, nested templates found in the built-in assets) loads or is refused with errors,
// never a crash.

#include "engine/core/Template.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameSetup.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::TemplateLibrary* library = [] {
        fuzz::QuietLog();
        game::RegisterGameComponents();
        return new engine::TemplateLibrary();
    }();
    const engine::TemplateLoadResult result =
        library->LoadFromJson(std::string(fuzz::AsText(data, size)), "fuzz/Input.json");
    if (result.Ok() != result.errors.empty()) std::abort();
    if (result.Ok()) (void)result.value->ObjectCount();
    return 0;
}
