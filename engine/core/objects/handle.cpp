/*
 * Keeps the slot table: released slots form a linked list through nextFree and are reused before
 * the table grows. The first owner of slot 1 gets {1, 1}; once it is released the next gets {1,
 * 2}, so older ids stop matching.
 */
#include "engine/core/objects/handle.hpp"

#include <cstring>

#include "engine/core/objects/component.hpp"
#include "engine/core/objects/game_object.hpp"

namespace {
uint32_t capacity = 0;
uint32_t firstFree = 0;  // 0: none
uint32_t live = 0;

// Moves the table to a new array, so a reference to an entry does not survive an Acquire that
// grows it.
void Grow() {
    uint32_t bigger = capacity ? capacity * 2 : 1024;
    auto* grown = new Slots::Entry[bigger];
    if (Slots::entries) std::memcpy(static_cast<void*>(grown), Slots::entries, sizeof(Slots::Entry) * Slots::count);
    delete[] Slots::entries;
    Slots::entries = grown;
    capacity = bigger;
}
}  // namespace

SlotId Slots::Acquire(const void* owner) {
    uint32_t index;
    if (firstFree) {
        index = firstFree;
        firstFree = entries[index].nextFree;
    } else {
        if (count == 0) count = 1;  // slot 0 stays unused so that a zero id is null
        if (count >= capacity) Grow();
        index = count++;
        entries[index] = Entry{};
    }
    entries[index].owner = owner;
    entries[index].nextFree = 0;
    ++live;
    return SlotId{index, entries[index].generation};
}

// Releasing an id twice does nothing the second time, which keeps a slot from entering the free
// list twice.
void Slots::Release(SlotId id) {
    if (!IsLive(id)) return;
    Entry& e = entries[id.index];
    e.owner = nullptr;
    // Generation 0 is never used, so a default SlotId{} cannot match a live slot.
    if (++e.generation == 0) e.generation = 1;
    e.nextFree = firstFree;
    firstFree = id.index;
    --live;
}

uint32_t Slots::LiveCount() { return live; }

SlotId SlotOf(const GameObject* o) { return o ? o->slot() : SlotId{}; }
SlotId SlotOf(const Component* c) { return c ? c->slot() : SlotId{}; }
SlotId SlotOf(const Transform* t) { return t ? t->gameObject()->slot() : SlotId{}; }
