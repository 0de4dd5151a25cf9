#pragma once
// The unit of behaviour: a component attached to a scene object, with the hooks
// the engine calls. Hooks run on the main thread; the frame order is in frame_loop.cpp.
#include <functional>
#include <string>

#include "engine/core/fields/field_visitor.hpp"
#include "engine/core/objects/handle.hpp"
#include "engine/core/math/math.hpp"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct Collision;
struct ComponentType;
class World;

class Component {
public:
    Component() : slot_(Slots::Acquire(this)) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() { Slots::Release(slot_); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    SlotId slot() const { return slot_; }

    // Authored fields, listed once (see field_visitor.hpp).
    virtual void fields(FieldVisitor&) {}

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Delayed calls of an operation by name, cancellable by name.
    void Invoke(const std::string& method, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;


    template <class T> T* GetComponent() const;

private:
    friend class World;
    friend class GameObject;
    friend struct WorldTamper;  // tests that break the world on purpose
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    SlotId slot_;
    bool enabled_ = true;
    bool awoken_ = false, started_ = false, enabledActive_ = false, destroyed_ = false;
    bool queuedForStart_ = false;
    long long sequence_ = 0;  // creation order, for a stable execution order within a type
};

