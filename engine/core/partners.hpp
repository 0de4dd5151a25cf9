#pragma once
// How the game's component families reach each other. A component that others
// call registers itself, under the interface it implements, when it wakes:
//
//     void FogController::Awake() { Partners::Register<FogPartner>(this); }
//
// and a caller asks each time it needs it, skipping the call when nobody is there:
//
//     if (auto* fog = Partners::Get<FogPartner>()) fog->GoAway();
//
// Never keep what Get returned beyond the current step: a partner inside a
// close-up template only exists once the template is copied, and the copy may
// be destroyed again. Entries are Refs, so a destroyed partner drops out by
// itself (unregistering in OnDestroy is allowed but never needed); of several
// live partners the most recently registered one answers. World::Clear and a
// fresh game (Statics::ResetAll) forget every registration.
//
// The interfaces are header-only abstract classes in frame/partners/ (one
// header per partner, e.g. frame/partners/fog_partner.hpp; the frame
// controller's own is frame/partners/frame_partner.hpp). Plain interfaces are
// fine, as long as the class registering itself is a component.
//
// Not everything goes through here: a component on the very object a touch hit
// (GetComponent<CatPartner>() on the hit object) and an object the scene names
// in a field are found where they are.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/core/objects/handle.hpp"

namespace Partners {
namespace detail {
// Each interface's list is made on first use and never freed: a static world
// may be cleared after every other static is gone.
void AddList(void (*clear)());
void RejectNotAComponent(const char* interfaceName);

template <class I> std::vector<Ref<I>>& List() {
    static std::vector<Ref<I>>* list = [] {
        AddList([] { List<I>().clear(); });
        return new std::vector<Ref<I>>();
    }();
    return *list;
}

template <class I> const Component* AsComponent(const I* p) {
    if constexpr (std::is_base_of_v<Component, I>) return p;
    else return dynamic_cast<const Component*>(p);
}

// Live and not in the middle of its own destruction (OnDestroy of a batch).
template <class I> I* Alive(const Ref<I>& r) {
    I* p = r.get();
    return p && !AsComponent(p)->isDestroyed() ? p : nullptr;
}

template <class I> void RegisterOne(I* partner) {
    if (!partner) return;
    if (!AsComponent(partner)) {
        RejectNotAComponent(typeid(I).name());
        return;
    }
    auto& list = List<I>();
    // Registering again moves it to the front of the line; the dead are dropped here.
    std::erase_if(list, [&](const Ref<I>& r) { return !r.get() || r.get() == partner; });
    list.emplace_back(partner);
}
}  // namespace detail

// Registers a component under one or more interfaces it implements:
// Partners::Register<FogPartner>(this), Partners::Register<PorchPartner, DoorbellPartner>(this).
template <class... Interfaces, class C> void Register(C* self) {
    static_assert(sizeof...(Interfaces) > 0, "name the interface: Partners::Register<FogPartner>(this)");
    (detail::RegisterOne<Interfaces>(self), ...);
}

// The most recently registered live partner for the interface; null when none.
template <class I> I* Get() {
    const auto& list = detail::List<I>();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (I* p = detail::Alive(*it)) return p;
    return nullptr;
}

// Every live partner for the interface, in the order they registered (for
// calls that go to all of them, like every app button).
template <class I> std::vector<I*> All() {
    std::vector<I*> r;
    for (const Ref<I>& ref : detail::List<I>())
        if (I* p = detail::Alive(ref)) r.push_back(p);
    return r;
}

// Optional: a partner leaving before it is destroyed.
template <class I> void Unregister(const I* partner) {
    std::erase_if(detail::List<I>(), [&](const Ref<I>& r) { return !r.get() || r.get() == partner; });
}

// Forgets every registration (World::Clear, a fresh game).
void Clear();
}  // namespace Partners
