/*
 * Decides which child of the object is active for a room type. One pass over the children collects
 * the type's designs and the default, a single draw picks a design, and a second pass sets every
 * child's active state.
 */
#include "game/levels/RoomTypeDesigns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/levels/LevelRandom.h"

#include <vector>

namespace game {

void RoomTypeDesigns::Choose(RoomType type) {
    ChooseFrom(type, LevelRandom::Stream());
}

void RoomTypeDesigns::ChooseFrom(RoomType type, engine::RandomStream& stream) {
    // The underscore is part of the match, so a type whose name merely begins with another type's
    // name keeps its designs apart.
    const std::string prefix = std::string(ROOM_TYPES.Name(type)) + "_";
    std::vector<engine::GameObject*> designs;
    engine::GameObject* fallback = nullptr;
    engine::Transform& self = transform();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject& child = self.GetChild(i)->gameObject();
        if (child.name == "Default")
            fallback = &child;
        else if (child.name.rfind(prefix, 0) == 0)
            designs.push_back(&child);
    }
    // With no designs nothing is drawn, so the stream does not advance.
    engine::GameObject* chosen =
        designs.empty() ? nullptr : designs[size_t(stream.Range(0, int(designs.size())))];
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject& child = self.GetChild(i)->gameObject();
        // The default shows only when no design was chosen; children with unrelated names are
        // switched off as well.
        child.SetActive(&child == chosen || (!chosen && &child == fallback));
    }
    _shown = chosen ? chosen->name : "";
}

}  // namespace game
