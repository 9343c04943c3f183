/*
 * Keeps the slot table behind weak references. The constructor takes a free slot or appends one,
 * and the destructor clears it and returns it for reuse; both raise the slot's generation, so
 * handles to an earlier occupant stop matching in Resolve. Destroy frees nothing itself: it queues
 * the object with the current engine, and does nothing without one.
 */
#include "platform/core/object.h"

#include <vector>

#include "platform/core/engine.h"

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot 0 stays empty so that a zero slot always means "unset".
std::vector<SlotEntry>& Slots() {
    static std::vector<SlotEntry> slots(1);
    return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::uint32_t nextInstanceId = 1;

}  // namespace

Object::Object() : instanceId(nextInstanceId++) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (free.empty()) {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    } else {
        slot = free.back();
        free.pop_back();
    }
    SlotEntry& entry = slots[slot];
    entry.object = this;
    // The count is odd while a slot is in use and even while it is free: first use gives 1,
    // destruction 2, reuse 3.
    generation = ++entry.generation;
}

Object::~Object() {
    SlotEntry& entry = Slots()[slot];
    entry.object = nullptr;
    ++entry.generation;
    FreeSlots().push_back(slot);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const SlotEntry& entry = slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(*object, delay);
}

}  // namespace engine
