/*
 * Gives each Object a slot in a process-wide table and turns ids back into pointers. The
 * constructor reuses a freed slot if there is one and otherwise grows the table; the destructor
 * moves the slot's generation on, so ids taken earlier stop matching.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so {0,0} stays empty
    std::vector<uint32_t> freeList;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    auto& r = TheRegistry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    _id = {index, r.slots[index].generation};
}

Object::~Object() {
    auto& r = TheRegistry();
    Slot& slot = r.slots[_id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Generation 0 means "empty", so skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    // The last slot freed is the first reused: after {5, 3} is deleted the next object gets {5,
    // 4}, and Find on {5, 3} returns nullptr.
    r.freeList.push_back(_id.index);
}

Object* Object::Find(ObjectId id) {
    if (id.generation == 0) return nullptr;
    auto& r = TheRegistry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
