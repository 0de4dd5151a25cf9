/*
 * Holds an object's components and its active state, and tells the world when either changes.
 * activeInHierarchy_ is a stored result: SetActive and OnParentChanged have RefreshActive
 * recompute it down the tree and collect the objects that flipped, and the world runs hooks only
 * after that walk is done.
 */
#include "engine/core/objects/game_object.hpp"

#include "engine/core/objects/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"

GameObject::GameObject(World* world, std::string n, bool isTemplate)
    : name(std::move(n)), transform(&transform_), world_(world), transform_(this), isTemplate_(isTemplate),
      slot_(Slots::Acquire(this)) {}

// Components go first: their slots are released while the object's still holds.
GameObject::~GameObject() {
    components_.clear();
    Slots::Release(slot_);
}

GameObject* GameObject::Create(const std::string& name) { return World::current().CreateObject(name); }

GameObject* GameObject::Find(const std::string& nameOrPath) { return World::current().Find(nameOrPath, false); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    std::vector<GameObject*> changed;
    RefreshActive(changed);
    if (world_ && !changed.empty()) {
        world_->OnActiveChanged(changed);
        world_->CheckInvariants("SetActive");
    }
}

void GameObject::RefreshActive(std::vector<GameObject*>& changed) {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && !isTemplate_ && !destroyed_ && (p ? p->gameObject()->activeInHierarchy_ : true);
    // Children depend on the parent only through this value, so an unchanged object ends the walk.
    // A child switched off by itself stays off when its parent comes on, and nothing below it is
    // visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* c : transform_.children()) c->gameObject()->RefreshActive(changed);
}

void GameObject::OnParentChanged() {
    // Removing first keeps an object that was already a root from being listed twice.
    if (world_) world_->RemoveRoot(this);
    if (world_ && !transform_.parent() && !isTemplate_) world_->roots_.push_back(this);
    std::vector<GameObject*> changed;
    RefreshActive(changed);
    if (world_ && !changed.empty()) world_->OnActiveChanged(changed);
    if (world_) world_->CheckInvariants("SetParent");
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->isDestroyed() && c->type().name == typeName) return c.get();
    return nullptr;
}

Component* GameObject::AddComponentByTypeName(const std::string& typeName) {
    const ComponentType* t = ComponentRegistry::Find(typeName);
    // Types without a default constructor have no create function, so they cannot be added by
    // name.
    if (!t || !t->create) return nullptr;
    return Attach(t->create(), t);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType* type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->type_ = type;
    components_.push_back(std::move(c));
    // This comes last because Register may call Awake at once, and Awake needs the owner and type
    // set. Components of templates are not registered and so are not woken.
    if (world_ && !isTemplate_) world_->Register(raw);
    return raw;
}
