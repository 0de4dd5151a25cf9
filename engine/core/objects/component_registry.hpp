#pragma once
// Component types by name (for scene files) and their fixed execution order:
// a lower order runs its hooks earlier in every phase of the frame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

class Component;

struct ComponentType {
    std::string name;
    int order = 0;
    std::function<std::unique_ptr<Component>()> create;  // null for types without a default constructor
    std::type_index id = typeid(void);
};

namespace ComponentRegistry {
const ComponentType& Add(const std::string& name, int order, std::type_index id,
                         std::function<std::unique_ptr<Component>()> create);
const ComponentType* Find(const std::string& name);
const ComponentType* Find(std::type_index id);
template <class T> const ComponentType& TypeOf() {
    static const ComponentType* t = nullptr;
    if (!t) t = Find(typeid(T));
    if (!t) t = &Add(typeid(T).name(), 0, typeid(T), nullptr);  // unregistered helper type
    return *t;
}
template <class T> bool Register(const std::string& name, int order) {
    Add(name, order, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    return true;
}
}  // namespace ComponentRegistry

// In the component's source file: REGISTER_COMPONENT(ThingScript, 0);
#define REGISTER_COMPONENT(T, ORDER) \
    static const bool registered_##T = ComponentRegistry::Register<T>(#T, ORDER)

// The engine's components all run at the default order; the game names the
// orders of its own components (persistence/execution_order.hpp) in this namespace.
namespace ExecutionOrder {
inline constexpr int Default = 0;
}  // namespace ExecutionOrder
