#pragma once
// The running scene: every object and component, their lifecycle, delayed calls
// and deferred destruction. One world is current at a time.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/core/objects/game_object.hpp"

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // Objects. Templates live outside the scene: no hooks run on them and
    // finding skips them; copies of them (Instantiate) join the scene.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr, bool asTemplate = false);
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }

    // Copies an object tree; references inside it point into the copy.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
    // Destruction happens at the end of the frame; every Ref to the destroyed
    // object reads as null from then on.
    void Destroy(GameObject* o, float delaySeconds = 0);
    void Destroy(Component* c);
    // Removes everything at once (between scenes and tests).
    void Clear();
    // A scene change: destroys every object and template except the top-level trees
    // marked survivesSceneChange, as a frame's end destroys them (OnDisable,
    // OnDestroy, references to them become null). The survivors are untouched.
    void ClearExceptSurvivors();

    // Finding: by name or "a/b" path from a top-level object; inactive ones on request.
    GameObject* Find(const std::string& nameOrPath, bool includeInactive = false) const;
    // By type through the world's index of components by their type: the
    // earliest made that fits, without walking the tree.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Components whose registered type has this name (scene files' "type"), in
    // the order they were made, through the same index.
    std::vector<Component*> FindComponentsByTypeName(const std::string& typeName, bool includeInactive = false) const;
    // Visits objects in tree order.
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const;
    // The first object in tree order that passes the test; the walk stops there.
    GameObject* FindFirstObject(const std::function<bool(GameObject*)>& test, bool includeInactive) const;

    // The world's invariants: "live" flags agree with parents, every parent is
    // live, no destroyed component is reachable from a list or the index by
    // type, every reference in listed fields resolves or is null, and (unless
    // asked not to) no listed field holds a stale handle, one to something
    // destroyed since. Empty when sound.
    std::vector<std::string> Validate(bool staleHandles = true) const;
    // Set by tests: the world validates itself after every copy, destroy, scene
    // load, SetActive and SetParent, and hands what it found here (never called
    // when sound). That check leaves stale handles out: one reads as null, and
    // components keep them by design (a tree kept through a scene change with
    // fields into the old scene, lists of things that come and go).
    static inline std::function<void(const std::string& after, const std::vector<std::string>& problems)>
        onInvariantBroken;
    void CheckInvariants(const char* after) const;

    // Lifecycle while building a scene: hooks wait until EndLoad.
    void BeginLoad();
    void EndLoad();             // wakes every active object of the scene
    void EndLoadFor(GameObject* root);  // wakes one new tree (a copy, a loaded template instance)

    // The phases of one frame (the order is in frame_loop.cpp).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunDueCalls();
    void RunLateUpdate();
    void FlushDestroys();
    void Broadcast(const std::function<void(Component*)>& hook);  // focus, pause, quit

    // Delayed calls (used through Component).
    void AddInvoke(Component* owner, const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

private:
    friend class GameObject;
    friend class Component;
    friend struct WorldTamper;  // tests that break the world on purpose, to see the check name it
    struct Invoke {
        Ref<Component> owner;
        std::string name;
        double due;
        long long seq;
        std::function<void()> fn;
    };

    void Register(Component* c);
    void ActivateComponents(const std::vector<GameObject*>& objects, bool sortByOrder);
    void DeactivateComponents(const std::vector<GameObject*>& objects);
    void OnActiveChanged(const std::vector<GameObject*>& changed);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void QueueStart(Component* c);
    void RemoveRoot(GameObject* o);
    void Free(GameObject* o);
    // Components of one dynamic type, in the order they were made.
    struct TypeBucket {
        std::type_index type;
        std::string typeName;  // for the world check's messages
        std::vector<Component*> components;
    };
    // Which buckets hold components that a query type fits (a base class or
    // an interface fits several). Filled lazily, one test per bucket.
    struct QueryCache {
        size_t checked = 0;
        std::vector<const TypeBucket*> fitting, unknown;
    };
    template <class T> const std::vector<const TypeBucket*>& BucketsFitting() const;
    const std::vector<const TypeBucket*>& BucketsFitting(std::type_index query, bool (*fits)(Component*)) const;
    void IndexComponent(Component* c);
    void UnindexComponent(Component* c);
    static bool Findable(const Component* c, bool includeInactive);
    static long long SequenceOf(const Component* c) { return c->sequence_; }

    std::vector<std::unique_ptr<GameObject>> objects_;  // slot table; null slots are reused
    std::vector<size_t> freeSlots_;
    size_t objectCount_ = 0;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // sorted by (order, sequence)
    std::vector<Component*> added_;       // joins components_ at the next frame start
    std::vector<Component*> startQueue_;
    std::vector<Invoke> invokes_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<double, Ref<GameObject>>> timedDestroys_;
    std::vector<std::unique_ptr<TypeBucket>> buckets_;
    std::unordered_map<std::type_index, TypeBucket*> bucketOf_;
    mutable std::unordered_map<std::type_index, QueryCache> queries_;
    long long sequence_ = 0;
    int loading_ = 0;
    bool destroying_ = false;  // hooks of a destroy batch or a clear are running
    bool componentsDirty_ = false;
};

template <class T> const std::vector<const World::TypeBucket*>& World::BucketsFitting() const {
    return BucketsFitting(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    Component* best = nullptr;
    for (const TypeBucket* b : BucketsFitting<T>())
        for (Component* c : b->components)
            if (Findable(c, includeInactive)) {
                if (!best || SequenceOf(c) < SequenceOf(best)) best = c;
                break;  // a bucket is in creation order
            }
    return best ? dynamic_cast<T*>(best) : nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<Component*> found;
    for (const TypeBucket* b : BucketsFitting<T>())
        for (Component* c : b->components)
            if (Findable(c, includeInactive)) found.push_back(c);
    std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return SequenceOf(a) < SequenceOf(b); });
    std::vector<T*> r;
    r.reserve(found.size());
    for (Component* c : found) r.push_back(dynamic_cast<T*>(c));
    return r;
}

// Short forms for components, like the engine the game was designed for.
inline GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    return World::current().Instantiate(original, parent, worldPositionStays);
}
inline void Destroy(GameObject* o, float delay = 0) { World::current().Destroy(o, delay); }
inline void Destroy(Component* c) { World::current().Destroy(c); }
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::current().FindObjectOfType<T>(includeInactive);
}
