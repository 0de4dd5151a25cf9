/*
 * Holds an object's own state and answers component queries over the object, its children or its
 * parents. The object owns its components, while tree links live in the embedded Transform and
 * point to objects that the world owns. World and Transform are friends because creation,
 * reparenting and destruction change the private state directly. The query templates are defined
 * below the class, where the component registry is available too.
 */
#pragma once
// A scene object: name, active flag, object layer, transform and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/core/objects/transform.hpp"

class Component;
class World;

class GameObject {
public:
    // Objects are made through the world (World::CreateObject) or GameObject::Create.
    GameObject(World* world, std::string name, bool isTemplate);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active top-level object in the current world.
    static GameObject* Create(const std::string& name);
    // Active objects of the current scene only; "a/b" finds b under top-level a.
    static GameObject* Find(const std::string& nameOrPath);

    std::string name;
    int layer = 0;
    std::string tag;
    // Kept through scene changes with everything under it (DontDestroyOnLoad).
    bool survivesSceneChange = false;
    // Set to the address of transform_ before that member is constructed, which works because the
    // constructor takes the address and reads nothing through it.
    Transform* const transform;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isTemplate() const { return isTemplate_; }
    const std::string& templateName() const { return templateName_; }
    void SetTemplateName(const std::string& n) { templateName_ = n; }
    bool isDestroyed() const { return destroyed_; }
    SlotId slot() const { return slot_; }
    World* world() const { return world_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* AddComponent();
    // Null when no component type has that name.
    Component* AddComponentByTypeName(const std::string& typeName);

private:
    friend class World;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> c, const struct ComponentType* type);
    void OnParentChanged();
    void RefreshActive(std::vector<GameObject*>& changed);

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // activeSelf_ is the object's own switch; activeInHierarchy_ is the cached result with the
    // parents counted in. It starts false, so the first RefreshActive on an active object reports
    // a change.
    bool activeSelf_ = true, activeInHierarchy_ = false;
    bool isTemplate_ = false, destroyed_ = false;
    std::string templateName_;
    // Stays fixed for the object's life, since the world empties a table place on destruction
    // instead of shifting the others.
    size_t index_ = 0;  // position in the world's object table
    SlotId slot_;
};

#include "engine/core/objects/component_registry.hpp"

// The dynamic_cast lets T be a base class or an interface. The earliest attached match wins, and a
// component marked destroyed is passed over even while it still exists.
template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) r.push_back(t);
    return r;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Templates are inactive by construction, so without the exception a query on one would find
    // nothing.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform->children())
        if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Results come parent first, then child by child in sibling order. An inactive object cuts off its
// whole subtree unless includeInactive is set.
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> r;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return r;
    for (T* t : GetComponents<T>()) r.push_back(t);
    for (Transform* c : transform->children())
        for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) r.push_back(t);
    return r;
}

// The search starts at this object itself and pays no heed to active state.
template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), &ComponentRegistry::TypeOf<T>()));
}


// Defined here because the body needs the complete GameObject class.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
