/*
 * Passes a component's requests on to its object and to the world, which owns the hooks and the
 * delayed calls.
 */
#include "engine/core/objects/component.hpp"

#include "engine/core/objects/world.hpp"

Transform* Component::transform() const { return gameObject_->transform; }

const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    World* w = gameObject_ ? gameObject_->world() : nullptr;
    // Here only the flag changes. ActivateComponents reads it once the load ends or the object
    // becomes active, and calls OnEnable then; an object going inactive has already had its
    // OnDisable calls.
    if (!w || w->loading_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (e) w->EnableComponent(this);
    else w->DisableComponent(this);
}

void Component::Invoke(const std::string& method, float delay, std::function<void()> fn) {
    World::current().AddInvoke(this, method, delay, std::move(fn));
}

void Component::CancelInvoke(const std::string& method) { World::current().CancelInvoke(this, &method); }

void Component::CancelInvoke() { World::current().CancelInvoke(this, nullptr); }

bool Component::IsInvoking(const std::string& method) const { return World::current().IsInvoking(this, method); }



