#pragma once
// Operations that clips may call by name. A component type lists the ones it
// offers once, in its source file:
//
//   static const bool darkenEvent = AnimationEvents::Add<CatScript>(
//       "Darken", [](CatScript& cat, const ClipEvent& e) { cat.Darken(e.boolValue()); });
//
// An event reaches every component on the animated object that offers its
// function (like a message sent to the object); one nobody takes is logged once.
#include <functional>
#include <string>
#include <typeindex>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/objects/component.hpp"

namespace AnimationEvents {
using Handler = std::function<void(Component&, const ClipEvent&)>;
bool Add(std::type_index type, const std::string& function, Handler handler);

template <class T> bool Add(const std::string& function, std::function<void(T&, const ClipEvent&)> fn) {
    return Add(std::type_index(typeid(T)), function,
               [fn = std::move(fn)](Component& c, const ClipEvent& e) { fn(static_cast<T&>(c), e); });
}

// Calls the event on the object's components; `clipName` is for the log line.
void Send(GameObject* target, const ClipEvent& event, const std::string& clipName);
}  // namespace AnimationEvents
