/*
 * Keeps a table from a component type and function name to a handler, and passes a clip event to
 * the components of one object that have an entry. Add fills the table, and Send reads it. The
 * lookup uses a component's dynamic type, so a handler added for a base class is not found for a
 * derived one.
 */
#include "engine/anim/animation_events.hpp"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"

namespace {
// A function-local static, so the map exists even when the first Add runs from another source
// file's static initialiser.
std::map<std::pair<std::type_index, std::string>, AnimationEvents::Handler>& Handlers() {
    static std::map<std::pair<std::type_index, std::string>, AnimationEvents::Handler> h;
    return h;
}
}  // namespace

bool AnimationEvents::Add(std::type_index type, const std::string& function, Handler handler) {
    Handlers()[{type, function}] = std::move(handler);
    return true;
}

void AnimationEvents::Send(GameObject* target, const ClipEvent& event, const std::string& clipName) {
    // The list may change while handlers run (one adds a component); take it first.
    std::vector<Component*> receivers;
    for (auto& c : target->components())
        if (!c->isDestroyed()) receivers.push_back(c.get());
    bool taken = false;
    for (Component* c : receivers) {
        auto it = Handlers().find({std::type_index(typeid(*c)), event.function});
        if (it == Handlers().end()) continue;
        taken = true;
        it->second(*c, event);
    }
    static std::set<std::string> reported;
    std::string line = "animation clip " + clipName + ": nobody takes the event " + event.function + " on " +
                       target->transform->path();
    if (!taken && reported.insert(line).second) Log::Warn("ANIM", line);
}
