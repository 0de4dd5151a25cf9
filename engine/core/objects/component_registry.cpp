#include "engine/core/objects/component_registry.hpp"

#include <deque>
#include <unordered_map>

#include "engine/core/user_error.hpp"

namespace {
// Function-local statics: registration runs from static initialisers in any order.
std::deque<ComponentType>& Types() {
    static std::deque<ComponentType> t;
    return t;
}
std::unordered_map<std::string, const ComponentType*>& ByName() {
    static std::unordered_map<std::string, const ComponentType*> m;
    return m;
}
std::unordered_map<std::type_index, const ComponentType*>& ById() {
    static std::unordered_map<std::type_index, const ComponentType*> m;
    return m;
}
}  // namespace

const ComponentType& ComponentRegistry::Add(const std::string& name, int order, std::type_index id,
                                            std::function<std::unique_ptr<Component>()> create) {
    if (auto it = ById().find(id); it != ById().end()) return *it->second;
    Types().push_back(ComponentType{name, order, std::move(create), id});
    const ComponentType* t = &Types().back();
    // Scenes name components, so a second class under a taken name would swap what
    // every scene builds. Mostly this runs from static initialisers, where the
    // tests' throwing handler ends the program at once: loud enough for a name clash.
    if (PIMZEL_USER_ERROR(!ByName().count(name), "SCENE",
                          "two component types are registered as '" + name + "'; scenes keep the first"))
        ByName()[name] = t;
    ById()[id] = t;
    return *t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = ByName().find(name);
    return it == ByName().end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index id) {
    auto it = ById().find(id);
    return it == ById().end() ? nullptr : it->second;
}
