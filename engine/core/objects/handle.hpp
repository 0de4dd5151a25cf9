#pragma once
// References that cannot dangle. Every object and component owns a slot in one
// process-wide table; a slot's generation goes up when its owner is freed. A
// Ref keeps the pointer together with the slot and generation it was taken
// from, so a Ref to something destroyed reads as null at once, wherever it is
// kept (fields, statics, lambda captures, queues), without a sweep over them.
// The pattern is Box2D v3's body ids (index, generation, b2Body_IsValid).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class GameObject;
class Component;
class Transform;

struct SlotId {
    uint32_t index = 0;  // 0 is never handed out: a zero id is null
    uint32_t generation = 0;
    bool operator==(const SlotId&) const = default;
};

namespace Slots {
struct Entry {
    const void* owner = nullptr;  // the object or component holding the slot; null when free
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
// Plain globals with no destructor: objects of a static world may be freed
// after every other static is gone.
inline Entry* entries = nullptr;
inline uint32_t count = 0;

SlotId Acquire(const void* owner);
void Release(SlotId id);
inline bool IsLive(SlotId id) {
    return id.index != 0 && id.index < count && entries[id.index].generation == id.generation &&
           entries[id.index].owner != nullptr;
}
// Slots in use, for tests that check nothing is kept after a world is cleared.
uint32_t LiveCount();
}  // namespace Slots

// The slot of the object behind a pointer (a transform shares its object's slot).
SlotId SlotOf(const GameObject* o);
SlotId SlotOf(const Component* c);
SlotId SlotOf(const Transform* t);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* p = other.get()) {
            ptr_ = p;
            id_ = other.id();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref& operator=(const Ref<U>& other) {
        return *this = Ref(other);
    }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        ptr_ = nullptr;
        id_ = {};
        return *this;
    }

    T* get() const { return ptr_ && Slots::IsLive(id_) ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    SlotId id() const { return id_; }
    // True when the Ref was set and what it pointed to is gone.
    bool dangling() const { return ptr_ && !Slots::IsLive(id_); }
    // The pointer as stored, live or not: only for checks that compare it.
    T* storedPointer() const { return ptr_; }

private:
    void Set(T* p) {
        ptr_ = p;
        if (!p) {
            id_ = {};
        } else if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                             std::is_same_v<T, Transform>) {
            id_ = SlotOf(p);
        } else {
            // An interface that a component implements.
            id_ = SlotOf(dynamic_cast<const Component*>(p));
        }
    }
    T* ptr_ = nullptr;
    SlotId id_;
};

// Lists of Refs from lists of pointers (what GetComponentsInChildren returns), and back.
template <class T> std::vector<Ref<T>> Refs(const std::vector<T*>& pointers) {
    return std::vector<Ref<T>>(pointers.begin(), pointers.end());
}
// The live ones only: something destroyed drops out.
template <class T> std::vector<T*> LivePointers(const std::vector<Ref<T>>& refs) {
    std::vector<T*> r;
    r.reserve(refs.size());
    for (const Ref<T>& ref : refs)
        if (T* p = ref.get()) r.push_back(p);
    return r;
}
